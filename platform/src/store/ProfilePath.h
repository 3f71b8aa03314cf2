#pragma once
// The one name under which a profile is locked and its side files kept, whatever spelling, symlink
// or symlinked folder led to it; and the paths that cannot be a profile at all.
#include <string>

namespace cabin {

// The profile's real path (symlinks followed, folders made canonical), or "" with one sentence in
// error for a path that names a folder, ends in '/', or is too long for the profile and its side
// files. Creates nothing.
std::string ResolveProfilePath(const std::string& requested, std::string& error);

}  // namespace cabin
