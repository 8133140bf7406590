/*
 * Registers a "readahead" file layer over the default one. It passes every call down, except that
 * reads of a main database file made under a lock may be served from a 64 KiB block read ahead. A
 * read that starts where the previous one ended fills the block from that offset, and later reads
 * that fall inside the block are copied from it. The block and the measured size are forgotten on
 * writes, on truncation, on unlocking and on each new lock taken from none. Mapping is switched
 * off, so every read passes through Read. ReadAheadVfsName registers the layer once and returns
 * its name.
 */
#include "platform/data/ReadAheadFiles.h"

#define SQLITE_HAS_CODEC 1
#include <sqlcipher/sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace platform {

namespace {

constexpr int kBlock = 64 * 1024;

// Sits at the start of the buffer the engine allocates for each file. base comes first so the
// engine's sqlite3_file pointer can be cast to this struct, and the lower layer's file lives at
// LowerOffset in the same buffer.
struct ReadAheadFile {
    sqlite3_file base; // pMethods: the layer's methods
    sqlite3_file *lower = nullptr;
    bool mainDb = false;
    int lock = SQLITE_LOCK_NONE;
    sqlite3_int64 size = -1; // measured under the current shared lock
    sqlite3_int64 nextRead = -1; // where a continuing read would start
    unsigned char *block = nullptr;
    sqlite3_int64 blockStart = 0;
    int blockLength = 0;
};

sqlite3_vfs *gLower = nullptr;
sqlite3_vfs gVfs{};
sqlite3_io_methods gMethods{};
bool gRegistered = false;

ReadAheadFile *Of(sqlite3_file *f)
{
    return reinterpret_cast<ReadAheadFile *>(f);
}

sqlite3_file *Lower(sqlite3_file *f)
{
    return Of(f)->lower;
}

// Keeps the buffer for reuse and drops only its contents and the measured size.
void Forget(ReadAheadFile &f)
{
    f.blockLength = 0;
    f.size = -1;
    f.nextRead = -1;
}

// The buffer came from sqlite3_malloc in Fill; the struct's own storage belongs to the engine.
int Close(sqlite3_file *file)
{
    ReadAheadFile &f = *Of(file);
    const int rc = f.lower->pMethods->xClose(f.lower);
    sqlite3_free(f.block);
    f.block = nullptr;
    return rc;
}

// Fills the block from `start`; false when it cannot (the read then goes to
// the lower layer as it is).
bool Fill(ReadAheadFile &f, sqlite3_int64 start)
{
    // The size is measured once per lock and reused by later fills.
    if (f.size < 0 && f.lower->pMethods->xFileSize(f.lower, &f.size) != SQLITE_OK) {
        f.size = -1;
        return false;
    }
    if (start >= f.size)
        return false;
    if (f.block == nullptr && (f.block = static_cast<unsigned char *>(sqlite3_malloc(kBlock))) == nullptr)
        return false;
    // Clamped to the end of the file: with size 100000 and start 65536, 34464 bytes are read.
    const int length = int(std::min<sqlite3_int64>(kBlock, f.size - start));
    // Cleared before reading, so a failed read leaves no stale block behind.
    f.blockLength = 0;
    if (f.lower->pMethods->xRead(f.lower, f.block, length, start) != SQLITE_OK)
        return false;
    f.blockStart = start;
    f.blockLength = length;
    return true;
}

int Read(sqlite3_file *file, void *out, int amount, sqlite3_int64 offset)
{
    ReadAheadFile &f = *Of(file);
    // Taken before nextRead moves. nextRead follows every read, whether it is passed down or not.
    const bool continues = offset == f.nextRead;
    f.nextRead = offset + amount;
    if (!f.mainDb || f.lock == SQLITE_LOCK_NONE || amount <= 0 || amount > kBlock)
        return f.lower->pMethods->xRead(f.lower, out, amount, offset);
    const auto inBlock = [&] {
        return f.blockLength > 0 && offset >= f.blockStart
            && offset + amount <= f.blockStart + f.blockLength;
    };
    // The first read at an offset goes down, and a read that continues the previous one fills the
    // block. Example: 1 KiB pages read at 0 and then at 1024; the read at 1024 fills 64 KiB from
    // 1024, and reads starting from 2048 up to 65536 are copied from the block. A read that runs
    // past the filled length still goes down.
    if (!inBlock() && !(continues && Fill(f, offset) && inBlock()))
        return f.lower->pMethods->xRead(f.lower, out, amount, offset);
    std::memcpy(out, f.block + (offset - f.blockStart), size_t(amount));
    return SQLITE_OK;
}

int Write(sqlite3_file *file, const void *data, int amount, sqlite3_int64 offset)
{
    // The block may hold the bytes being replaced.
    Forget(*Of(file));
    return Lower(file)->pMethods->xWrite(Lower(file), data, amount, offset);
}

int Truncate(sqlite3_file *file, sqlite3_int64 size)
{
    Forget(*Of(file));
    return Lower(file)->pMethods->xTruncate(Lower(file), size);
}

int Sync(sqlite3_file *file, int flags)
{
    return Lower(file)->pMethods->xSync(Lower(file), flags);
}

int FileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    return Lower(file)->pMethods->xFileSize(Lower(file), size);
}

// What was read ahead is trusted only while the lock it was read under holds.
int Lock(sqlite3_file *file, int level)
{
    ReadAheadFile &f = *Of(file);
    const int rc = f.lower->pMethods->xLock(f.lower, level);
    if (rc == SQLITE_OK) {
        // Raising a lock keeps the block. Only a lock taken from none starts afresh, because the
        // file may have changed while no lock was held.
        if (f.lock == SQLITE_LOCK_NONE)
            Forget(f);
        f.lock = level;
    }
    return rc;
}

int Unlock(sqlite3_file *file, int level)
{
    ReadAheadFile &f = *Of(file);
    const int rc = f.lower->pMethods->xUnlock(f.lower, level);
    // When asked to drop to none, the layer forgets the block even if the lower unlock fails.
    if (level == SQLITE_LOCK_NONE || rc == SQLITE_OK) {
        f.lock = level;
        Forget(f);
    }
    return rc;
}

int CheckReservedLock(sqlite3_file *file, int *out)
{
    return Lower(file)->pMethods->xCheckReservedLock(Lower(file), out);
}

int FileControl(sqlite3_file *file, int op, void *arg)
{
    return Lower(file)->pMethods->xFileControl(Lower(file), op, arg);
}

int SectorSize(sqlite3_file *file)
{
    return Lower(file)->pMethods->xSectorSize(Lower(file));
}

int DeviceCharacteristics(sqlite3_file *file)
{
    return Lower(file)->pMethods->xDeviceCharacteristics(Lower(file));
}

int ShmMap(sqlite3_file *file, int page, int size, int extend, void volatile **out)
{
    return Lower(file)->pMethods->xShmMap(Lower(file), page, size, extend, out);
}

int ShmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return Lower(file)->pMethods->xShmLock(Lower(file), offset, n, flags);
}

void ShmBarrier(sqlite3_file *file)
{
    Lower(file)->pMethods->xShmBarrier(Lower(file));
}

int ShmUnmap(sqlite3_file *file, int deleteFlag)
{
    return Lower(file)->pMethods->xShmUnmap(Lower(file), deleteFlag);
}

int Fetch(sqlite3_file *file, sqlite3_int64 offset, int amount, void **out)
{
    *out = nullptr; // never mapped: every read goes through xRead
    (void)file;
    (void)offset;
    (void)amount;
    return SQLITE_OK;
}

int Unfetch(sqlite3_file *file, sqlite3_int64 offset, void *p)
{
    return Lower(file)->pMethods->xUnfetch(Lower(file), offset, p);
}

constexpr int LowerOffset()
{
    // Rounds up to a multiple of 16 so the lower file starts aligned; for example, 72 becomes 80.
    return int((sizeof(ReadAheadFile) + 15) / 16 * 16);
}

int Open(sqlite3_vfs *, const char *name, sqlite3_file *file, int flags, int *outFlags)
{
    // Built in place in the engine's buffer. pMethods stays null unless the lower open set its
    // own, so the engine does not call Close on a file that holds nothing.
    auto *f = new (file) ReadAheadFile;
    f->base.pMethods = nullptr;
    f->lower = reinterpret_cast<sqlite3_file *>(reinterpret_cast<char *>(file) + LowerOffset());
    f->mainDb = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    const int rc = gLower->xOpen(gLower, name, f->lower, flags, outFlags);
    if (f->lower->pMethods != nullptr)
        f->base.pMethods = &gMethods; // the lower file needs closing even when the open failed
    return rc;
}

// These layer methods all forward to the lower layer found at registration.
int Delete(sqlite3_vfs *, const char *name, int syncDir)
{
    return gLower->xDelete(gLower, name, syncDir);
}
int Access(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return gLower->xAccess(gLower, name, flags, out);
}
int FullPathname(sqlite3_vfs *, const char *name, int n, char *out)
{
    return gLower->xFullPathname(gLower, name, n, out);
}
void *DlOpen(sqlite3_vfs *, const char *name)
{
    return gLower->xDlOpen(gLower, name);
}
void DlError(sqlite3_vfs *, int n, char *out)
{
    gLower->xDlError(gLower, n, out);
}
void (*DlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return gLower->xDlSym(gLower, handle, symbol);
}
void DlClose(sqlite3_vfs *, void *handle)
{
    gLower->xDlClose(gLower, handle);
}
int Randomness(sqlite3_vfs *, int n, char *out)
{
    return gLower->xRandomness(gLower, n, out);
}
int Sleep(sqlite3_vfs *, int micro)
{
    return gLower->xSleep(gLower, micro);
}
int CurrentTime(sqlite3_vfs *, double *out)
{
    return gLower->xCurrentTime(gLower, out);
}
int GetLastError(sqlite3_vfs *, int n, char *out)
{
    return gLower->xGetLastError(gLower, n, out);
}
int CurrentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return gLower->xCurrentTimeInt64(gLower, out);
}

void Register()
{
    if (sqlite3_initialize() != SQLITE_OK)
        return;
    // This is the default layer at the time of the first call.
    gLower = sqlite3_vfs_find(nullptr);
    // The layer forwards file methods up to version 3 and layer methods up to
    // version 2; a lower layer with fewer is left alone.
    if (gLower == nullptr || gLower->iVersion < 2 || gLower->szOsFile <= 0)
        return;
    // Version 3 lets the engine call Fetch, which keeps mapping off.
    gMethods.iVersion = 3;
    gMethods.xClose = Close;
    gMethods.xRead = Read;
    gMethods.xWrite = Write;
    gMethods.xTruncate = Truncate;
    gMethods.xSync = Sync;
    gMethods.xFileSize = FileSize;
    gMethods.xLock = Lock;
    gMethods.xUnlock = Unlock;
    gMethods.xCheckReservedLock = CheckReservedLock;
    gMethods.xFileControl = FileControl;
    gMethods.xSectorSize = SectorSize;
    gMethods.xDeviceCharacteristics = DeviceCharacteristics;
    gMethods.xShmMap = ShmMap;
    gMethods.xShmLock = ShmLock;
    gMethods.xShmBarrier = ShmBarrier;
    gMethods.xShmUnmap = ShmUnmap;
    gMethods.xFetch = Fetch;
    gMethods.xUnfetch = Unfetch;

    gVfs.iVersion = 2;
    // Each file's buffer holds this layer's struct followed by the lower file.
    gVfs.szOsFile = LowerOffset() + gLower->szOsFile;
    gVfs.mxPathname = gLower->mxPathname;
    gVfs.zName = "readahead";
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.xAccess = Access;
    gVfs.xFullPathname = FullPathname;
    gVfs.xDlOpen = DlOpen;
    gVfs.xDlError = DlError;
    gVfs.xDlSym = DlSym;
    gVfs.xDlClose = DlClose;
    gVfs.xRandomness = Randomness;
    gVfs.xSleep = Sleep;
    gVfs.xCurrentTime = CurrentTime;
    gVfs.xGetLastError = GetLastError;
    gVfs.xCurrentTimeInt64 = CurrentTimeInt64;
    // Not made the default, so only connections that name this layer use it.
    gRegistered = sqlite3_vfs_register(&gVfs, 0) == SQLITE_OK;
}

} // namespace

const char *ReadAheadVfsName()
{
    static std::once_flag once;
    std::call_once(once, Register);
    // Null when initialization failed, the default layer is missing or too old, or registration
    // failed.
    return gRegistered ? gVfs.zName : nullptr;
}

} // namespace platform
