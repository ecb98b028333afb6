/*
 * Puts a thin layer between SQLite and the default file system it finds, so that writes can be
 * held back or refused. SQLite calls in through two tables of functions, one for the file system
 * and one for each open file, and nearly every entry forwards to the real one. Reads, writes,
 * truncation, syncs and sizes differ: they work on the real file plus a list of held writes, so a
 * handle sees its own writes before they reach the disk. The settings are shared by all files, but
 * whether a file holds writes is fixed when it is opened.
 */
#include "support/TestVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The file system that was the default before the first install; null until then, which is also
// how install() knows whether it has run.
sqlite3_vfs *real = nullptr;
TestVfs::Behaviour behaviour;
// Bytes that files may still grow by, drawn on by all open files together; atomic because
// connections on different threads may write at once.
std::atomic<long long> roomLeft{0};

// One write as SQLite issued it, with its own copy of the bytes, since the caller's buffer is only
// good during the call.
struct Held {
    sqlite3_int64 offset;
    std::string bytes;
};

// Our file: the system's file, and the writes not synced yet (when they are held).
struct File {
    // Must stay the first member: SQLite passes a pointer to it, and self() casts that back to the
    // whole File.
    sqlite3_file base;
    sqlite3_file *inner;
    // A pointer, because SQLite supplies raw memory for File and runs no constructor or
    // destructor; openFile() makes the list and closeFile() deletes it.
    std::vector<Held> *held;
    bool holds;
};

File *self(sqlite3_file *file)
{
    return reinterpret_cast<File *>(file);
}

// Replays the held writes oldest first, so where two overlap the later one wins on disk as well.
// The list is cleared only after all succeed; after a failure a retry writes the same bytes to the
// same offsets again, which does no harm.
int flush(File *file)
{
    for (const Held &write : *file->held) {
        const int rc = file->inner->pMethods->xWrite(file->inner, write.bytes.data(), int(write.bytes.size()),
                                                     write.offset);
        if (rc != SQLITE_OK)
            return rc;
    }
    file->held->clear();
    return SQLITE_OK;
}

int closeFile(sqlite3_file *file)
{
    File *f = self(file);
    // What was never synced is lost, as it would be at a power cut after the close.
    delete f->held;
    f->held = nullptr;
    const int rc = f->inner->pMethods ? f->inner->pMethods->xClose(f->inner) : SQLITE_OK;
    sqlite3_free(f->inner);
    return rc;
}

int readFile(sqlite3_file *file, void *buffer, int amount, sqlite3_int64 offset)
{
    File *f = self(file);
    // A short read has already zero-filled the rest of the buffer, as SQLite requires, so a gap
    // between the real end of the file and a held write reads as zeros.
    int rc = f->inner->pMethods->xRead(f->inner, buffer, amount, offset);
    if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ)
        return rc;
    // The held writes lie over what the disk has, newest last; a short read is short only up to the last of
    // them.
    sqlite3_int64 end = offset;
    if (rc == SQLITE_OK) {
        end = offset + amount;
    } else {
        sqlite3_int64 size = 0;
        f->inner->pMethods->xFileSize(f->inner, &size);
        // Clamped because the file may end before the offset, which would otherwise put the end
        // ahead of the buffer. With 100 bytes on disk, a read of 100 at offset 50 starts with an
        // end of 100; a held write covering 120 to 150 moves it to 150, and the read counts as
        // complete.
        end = std::clamp<sqlite3_int64>(size, offset, offset + amount);
    }
    auto *bytes = static_cast<char *>(buffer);
    for (const Held &write : *f->held) {
        // Only the overlap of the held write and the requested range is copied.
        const sqlite3_int64 from = std::max(offset, write.offset);
        const sqlite3_int64 to = std::min(offset + amount, write.offset + sqlite3_int64(write.bytes.size()));
        if (from >= to)
            continue;
        std::memcpy(bytes + (from - offset), write.bytes.data() + (from - write.offset), size_t(to - from));
        end = std::max(end, to);
    }
    if (end < offset + amount) {
        std::memset(bytes + (end - offset), 0, size_t(offset + amount - end));
        return SQLITE_IOERR_SHORT_READ;
    }
    return SQLITE_OK;
}

// Declared early because writeFile() needs the length including held writes.
int fileSize(sqlite3_file *file, sqlite3_int64 *size);

int writeFile(sqlite3_file *file, const void *buffer, int amount, sqlite3_int64 offset)
{
    File *f = self(file);
    if (behaviour.diskFull) {
        sqlite3_int64 size = 0;
        if (fileSize(file, &size) != SQLITE_OK)
            return SQLITE_FULL;
        // Only bytes past the current length count. Writing 4096 bytes at offset 4096 of a
        // 6144-byte file grows it by 2048; rewriting an existing page grows it by 0 and passes
        // even with no room left.
        const long long growth = std::max<long long>(0, offset + amount - size);
        // fetch_sub returns the room before the subtraction. With 5000 left, a growth of 4096
        // passes and leaves 904; the next 4096 finds 904, fails, and sets the room to 0, so later
        // growth fails too.
        if (growth > 0 && roomLeft.fetch_sub(growth) < growth) {
            roomLeft = 0;
            return SQLITE_FULL;
        }
    }
    if (!f->holds)
        return f->inner->pMethods->xWrite(f->inner, buffer, amount, offset);
    f->held->push_back({offset, std::string(static_cast<const char *>(buffer), size_t(amount))});
    return SQLITE_OK;
}

int truncateFile(sqlite3_file *file, sqlite3_int64 size)
{
    File *f = self(file);
    // Held writes go down before the cut. Replayed after it, one lying beyond the new size would
    // make the file longer again.
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->inner->pMethods->xTruncate(f->inner, size);
}

int syncFile(sqlite3_file *file, int flags)
{
    File *f = self(file);
    // Reports success while the writes stay in the list, so SQLite goes on as if they were
    // durable. The setting is read at each sync, so a later install() changes it for files already
    // open.
    if (f->holds && !behaviour.syncsReachTheDisk)
        return SQLITE_OK;
    const int rc = flush(f);
    return rc != SQLITE_OK ? rc : f->inner->pMethods->xSync(f->inner, flags);
}

int fileSize(sqlite3_file *file, sqlite3_int64 *size)
{
    File *f = self(file);
    const int rc = f->inner->pMethods->xFileSize(f->inner, size);
    if (rc != SQLITE_OK)
        return rc;
    // A held write can end past the real file, and SQLite must see that length or it would miss
    // pages it has just written.
    for (const Held &write : *f->held)
        *size = std::max(*size, write.offset + sqlite3_int64(write.bytes.size()));
    return SQLITE_OK;
}

int lockFile(sqlite3_file *file, int level)
{
    // Locks are taken on the real file, so they also work against connections in other processes.
    return self(file)->inner->pMethods->xLock(self(file)->inner, level);
}
int unlockFile(sqlite3_file *file, int level)
{
    return self(file)->inner->pMethods->xUnlock(self(file)->inner, level);
}
int checkReservedLock(sqlite3_file *file, int *out)
{
    return self(file)->inner->pMethods->xCheckReservedLock(self(file)->inner, out);
}
int fileControl(sqlite3_file *file, int op, void *argument)
{
    return self(file)->inner->pMethods->xFileControl(self(file)->inner, op, argument);
}
int sectorSize(sqlite3_file *file)
{
    return self(file)->inner->pMethods->xSectorSize(self(file)->inner);
}
int deviceCharacteristics(sqlite3_file *file)
{
    return self(file)->inner->pMethods->xDeviceCharacteristics(self(file)->inner);
}
int shmMap(sqlite3_file *file, int region, int size, int extend, void volatile **out)
{
    // The shared memory of write-ahead logging is the real one; holding applies only to writes
    // made through writeFile().
    return self(file)->inner->pMethods->xShmMap(self(file)->inner, region, size, extend, out);
}
int shmLock(sqlite3_file *file, int offset, int n, int flags)
{
    return self(file)->inner->pMethods->xShmLock(self(file)->inner, offset, n, flags);
}
void shmBarrier(sqlite3_file *file)
{
    self(file)->inner->pMethods->xShmBarrier(self(file)->inner);
}
int shmUnmap(sqlite3_file *file, int deleteFlag)
{
    return self(file)->inner->pMethods->xShmUnmap(self(file)->inner, deleteFlag);
}

// Version 2: no memory-mapped reads, which would see the disk without the held writes.
const sqlite3_io_methods methods = {2,
                                    closeFile,
                                    readFile,
                                    writeFile,
                                    truncateFile,
                                    syncFile,
                                    fileSize,
                                    lockFile,
                                    unlockFile,
                                    checkReservedLock,
                                    fileControl,
                                    sectorSize,
                                    deviceCharacteristics,
                                    shmMap,
                                    shmLock,
                                    shmBarrier,
                                    shmUnmap,
                                    nullptr,
                                    nullptr};

int openFile(sqlite3_vfs *, sqlite3_filename name, sqlite3_file *file, int flags, int *outFlags)
{
    File *f = self(file);
    // SQLite calls xClose after a failed open only if this is set, so it stays null until the
    // inner file and the list both exist.
    f->base.pMethods = nullptr;
    // The real file system needs a block of its own size for its file object, which is known only
    // at run time.
    f->inner = static_cast<sqlite3_file *>(sqlite3_malloc(real->szOsFile));
    if (!f->inner)
        return SQLITE_NOMEM;
    std::memset(f->inner, 0, size_t(real->szOsFile));
    const int rc = real->xOpen(real, name, f->inner, flags, outFlags);
    if (rc != SQLITE_OK) {
        sqlite3_free(f->inner);
        return rc;
    }
    f->held = new std::vector<Held>;
    f->holds = behaviour.holdUnsynced;
    f->base.pMethods = &methods;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs *, const char *name, int syncDir)
{
    // The real file system gets its own pointer, not the one SQLite passed, because it may look up
    // its own data through it.
    return real->xDelete(real, name, syncDir);
}
int access(sqlite3_vfs *, const char *name, int flags, int *out)
{
    return real->xAccess(real, name, flags, out);
}
int fullPathname(sqlite3_vfs *, const char *name, int size, char *out)
{
    return real->xFullPathname(real, name, size, out);
}
void *dlOpen(sqlite3_vfs *, const char *name)
{
    return real->xDlOpen(real, name);
}
void dlError(sqlite3_vfs *, int size, char *out)
{
    real->xDlError(real, size, out);
}
void (*dlSym(sqlite3_vfs *, void *handle, const char *symbol))(void)
{
    return real->xDlSym(real, handle, symbol);
}
void dlClose(sqlite3_vfs *, void *handle)
{
    real->xDlClose(real, handle);
}
int randomness(sqlite3_vfs *, int size, char *out)
{
    return real->xRandomness(real, size, out);
}
int sleep(sqlite3_vfs *, int microseconds)
{
    return real->xSleep(real, microseconds);
}
int currentTime(sqlite3_vfs *, double *out)
{
    return real->xCurrentTime(real, out);
}
int lastError(sqlite3_vfs *, int size, char *out)
{
    return real->xGetLastError ? real->xGetLastError(real, size, out) : 0;
}
int currentTimeInt64(sqlite3_vfs *, sqlite3_int64 *out)
{
    return real->xCurrentTimeInt64(real, out);
}

sqlite3_vfs vfs;

} // namespace

void TestVfs::install(const Behaviour &wanted)
{
    behaviour = wanted;
    roomLeft = wanted.roomLeft;
    // A second install only changes the settings and makes the layer the default again. Looking up
    // the default here could return this layer itself, and each call would then forward to itself
    // without end.
    if (real) {
        sqlite3_vfs_register(&vfs, 1);
        return;
    }
    real = sqlite3_vfs_find(nullptr);
    // The size tells SQLite how much memory to set aside for each File. Version 2 adds the 64-bit
    // clock; the three null entries at the end belong to version 3 and are not used.
    vfs = sqlite3_vfs{2,
                      int(sizeof(File)),
                      real->mxPathname,
                      nullptr,
                      "korvane-test",
                      nullptr,
                      openFile,
                      deleteFile,
                      access,
                      fullPathname,
                      dlOpen,
                      dlError,
                      dlSym,
                      dlClose,
                      randomness,
                      sleep,
                      currentTime,
                      lastError,
                      currentTimeInt64,
                      nullptr,
                      nullptr,
                      nullptr};
    sqlite3_vfs_register(&vfs, 1);
}

void TestVfs::uninstall()
{
    // Also reaches files still open: growth is no longer refused, and their next sync writes out
    // what they hold.
    behaviour = {};
    if (real)
        sqlite3_vfs_register(real, 1);
}
