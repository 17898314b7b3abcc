// The text listing of a resource file: its trees and objects, free strings
// and free images.
#pragma once
#include <ostream>
#include <string>

#include "format/rsc/rsrc_file.h"

namespace rscview {

// Lists one tree (or every tree when `tree` is -1) and the free strings and
// images after them.
void list_resource(const std::string& name, const LoadedResource& resource, int tree,
                   std::ostream& out);

}  // namespace rscview
