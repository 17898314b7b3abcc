// Every file format the programs read or write, one row each: its id and
// name, what it is called in messages, the extensions its files go by, how a
// file of it is recognised by its content, and what each program that
// recognises or chooses formats does with it. mfbatch, rscview and mfplay
// take their choices from this table.
#pragma once
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class FileFormat : uint8_t { Metafile, BitImage, Resource, Png, Svg, Pdf };

// What a program does with a format (bits).
enum FormatUse : uint8_t {
  kFormatUnused = 0,
  kFormatRead = 1,     // takes files of it as input
  kFormatWritten = 2,  // writes files of it
};

struct FileFormatRow {
  FileFormat id;
  const char* name;         // the word of reports and options ("metafile", "png")
  const char* description;  // as messages name a file of it ("GEM metafile")
  const char* extensions[3];  // lower case, without the dot; null after the last
  // Whether bytes from the start of a file are of this format, whatever the
  // file is called; null for the formats only written.
  bool (*identify)(const uint8_t* data, size_t size);
  uint8_t mfplay, rscview, mfbatch;  // FormatUse bits
};

std::span<const FileFormatRow> file_formats();
const FileFormatRow& file_format(FileFormat id);

// The first format whose content test the bytes pass, in the table's order;
// null when none does.
const FileFormatRow* identify_file_format(const uint8_t* data, size_t size);

// The format of that name ("metafile", "png"); null for none.
const FileFormatRow* file_format_named(std::string_view name);

// The format a file name's extension (any case, only the file's own name's)
// stands for; null for none.
const FileFormatRow* file_format_of_name(std::string_view name);
