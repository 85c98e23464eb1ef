// A finished temporary file put in under its final name, never replacing a
// file of that name.
#pragma once

#include <cstddef>
#include <string>

namespace bronquel {

// Gives the whole file `temporary` the name `name` when no file has it: a
// hard link where the file system has them; where it has none (FAT, exFAT,
// many network and FUSE mounts: link() fails with EPERM or ENOTSUP) a copy
// into `name` created exclusively, with the temporary file's mode less the
// umask. The temporary file stays for the caller to remove. False with errno
// set, EEXIST when the name is taken; a failed copy leaves no file.
bool PlaceNewFile(const std::string& temporary, const std::string& name);

// Copies what is left to read of `from` to `to`, through interrupted calls
// and short writes; false with errno set when a read or write fails.
bool CopyAll(int from, int to);
constexpr std::size_t kCopyChunkBytes = 64 * 1024;  // bytes a read

// The hard-link call, link() unless a test puts in one that fails as such
// file systems do.
extern int (*HardLink)(const char* from, const char* to);

}  // namespace bronquel
