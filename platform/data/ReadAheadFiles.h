#pragma once
// The book is stored in 1 KiB pages, and the engine reads a database file one
// page per system call. A long stored document or picture is a run of
// consecutive pages, so reading it costs thousands of calls.
//
// ReadAheadVfsName() names a file layer over the default one that, for a main
// database file, serves a read which continues the previous one from a 64 KiB
// block read in one call. Everything else goes to the default layer as it is.
// The block is dropped whenever the connection takes or leaves its shared
// lock, so a read never sees bytes older than the engine's own view of the
// file, and it never reaches past the file's size as measured under the lock.

namespace platform {

// Registers the layer (once per process) and returns its name for
// sqlite3_open_v2, or nullptr when it could not be registered.
const char *ReadAheadVfsName();

} // namespace platform
