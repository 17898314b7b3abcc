// DOS names of host files. A host folder holds names DOS cannot show: long
// ones, ones with spaces or other characters DOS refuses, non-ASCII ones,
// and names that differ only in case. As DOS does on disks that hold long
// names, each such entry gets a short alias, FIRSTP~1.GEM, unique in its
// folder; every DOS call that takes a name maps an alias back to its host
// file (dos_paths.cpp), and the folder listings (find first and next, the
// item selector) show the aliases. docs/output-files.md states the rule.
#pragma once
#include <string>
#include <vector>

struct DosFolderEntry {
  std::string host;  // the entry's host name
  std::string dos;   // its DOS name: 8.3, upper case
};

// The DOS names of a host folder, sorted by host name (byte order), "." and
// ".." and hidden host files (a leading '.') left out. The aliases come from
// that sorted listing, never from the order the system lists the folder in,
// so that the same folder gives the same names on every run. Empty when the
// folder cannot be read.
std::vector<DosFolderEntry> dos_folder_names(const std::string& host_folder);

// The host name in `host_folder` of the entry that the DOS name `dos_name`
// (any case) names; "" when none.
std::string dos_host_name(const std::string& host_folder, const std::string& dos_name);

// The host name in `host_folder` of the entry named `name` ignoring ASCII
// case, as DOS compares names: `name` itself when it is there, else the
// first such entry in byte order (the same on every run, whatever order the
// system lists the folder in); "" when none.
std::string host_name_any_case(const std::string& host_folder, const std::string& name);

// DOS 8.3 matching of a name against a pattern, case-insensitive: name and
// extension are matched separately, '?' matches one character (or none at
// the end of a part), '*' the rest of its part. "*.*" matches names with and
// without an extension; "*" only names without one.
bool dos_pattern_match(const std::string& pattern, const std::string& name);
