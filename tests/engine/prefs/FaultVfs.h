/*
 * Puts a thin wrapper around SQLite's default VFS: a file opened through it is a shim that passes
 * calls on to the real file behind it. Register has to run before a store asks for the VFS by
 * name; from then on Open ties each new file to the shim's method table. Reads, writes,
 * truncations and syncs first look at one of two process-wide fault codes and return it if it is
 * set. As the codes are looked up on each call, a test can break and mend the disk under a store
 * that stays open. A fault lasts until it is overwritten or Heal is called.
 */
#pragma once
// A SQLite VFS over the default one that fails reads or writes on request: a full disk or
// a failing device made to order, for stores opened with the VFS named kFaultVfs.

#include <atomic>
#include <cstring>

#include <sqlite3.h>

namespace qm::test {

inline constexpr const char* kFaultVfs = "qm-faults";

class FaultVfs {
public:
    /// The SQLite code writes (and syncs, truncations) return; SQLITE_OK writes for real.
    static std::atomic<int>& WriteFault() {
        static std::atomic<int> code{SQLITE_OK};
        return code;
    }
    /// The SQLite code reads return; SQLITE_OK reads for real.
    static std::atomic<int>& ReadFault() {
        static std::atomic<int> code{SQLITE_OK};
        return code;
    }
    /// Registers the VFS once (not as the default).
    static void Register() {
        static bool done = [] {
            sqlite3_vfs* root = sqlite3_vfs_find(nullptr);
            // A copy of the default VFS, so the entries not replaced below keep the default's
            // behaviour. It is static because SQLite keeps the pointer it is given at
            // registration.
            static sqlite3_vfs vfs = *root;
            vfs.zName = kFaultVfs;
            vfs.pAppData = root;
            // SQLite allocates this many bytes for each file it opens, so the size must cover the
            // shim and the real file behind it. With a 16-byte File and a default that needs 120
            // bytes, that makes 136.
            vfs.szOsFile = static_cast<int>(sizeof(File)) + root->szOsFile;
            vfs.xOpen = Open;
            return sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
        }();
        (void)done;
    }
    /// Back to real reads and writes.
    static void Heal() {
        WriteFault() = SQLITE_OK;
        ReadFault() = SQLITE_OK;
    }

private:
    // base must stay the first member: SQLite hands back a sqlite3_file pointer, and Real casts it
    // straight to File.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
    static const sqlite3_io_methods* Io(sqlite3_file* f) { return Real(f)->pMethods; }

    static int Close(sqlite3_file* f) { return Io(f)->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* p, int n, sqlite3_int64 at) {
        if (int c = ReadFault().load(); c != SQLITE_OK) return c;
        return Io(f)->xRead(Real(f), p, n, at);
    }
    static int Write(sqlite3_file* f, const void* p, int n, sqlite3_int64 at) {
        if (int c = WriteFault().load(); c != SQLITE_OK) return c;
        return Io(f)->xWrite(Real(f), p, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (int c = WriteFault().load(); c != SQLITE_OK) return c;
        return Io(f)->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        // A full disk is reported as such, while any other fault becomes the sync error: with
        // SQLITE_IOERR_WRITE set, Write returns that code and Sync returns SQLITE_IOERR_FSYNC.
        if (int c = WriteFault().load(); c != SQLITE_OK) return c == SQLITE_FULL ? SQLITE_FULL : SQLITE_IOERR_FSYNC;
        return Io(f)->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Io(f)->xFileSize(Real(f), size); }
    static int Lock(sqlite3_file* f, int l) { return Io(f)->xLock(Real(f), l); }
    static int Unlock(sqlite3_file* f, int l) { return Io(f)->xUnlock(Real(f), l); }
    static int CheckReservedLock(sqlite3_file* f, int* out) { return Io(f)->xCheckReservedLock(Real(f), out); }
    static int FileControl(sqlite3_file* f, int op, void* arg) { return Io(f)->xFileControl(Real(f), op, arg); }
    static int SectorSize(sqlite3_file* f) { return Io(f)->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) { return Io(f)->xDeviceCharacteristics(Real(f)); }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Io(f)->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Io(f)->xShmLock(Real(f), offset, n, flags); }
    static void ShmBarrier(sqlite3_file* f) { Io(f)->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Io(f)->xShmUnmap(Real(f), deleteFlag); }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        // Version 2: shared memory for the log, no memory-mapped reads that would skip Read.
        static const sqlite3_io_methods io = {2,          Close,       Read,      Write,       Truncate,
                                              Sync,       FileSize,    Lock,      Unlock,      CheckReservedLock,
                                              FileControl, SectorSize, DeviceCharacteristics, ShmMap, ShmLock,
                                              ShmBarrier, ShmUnmap,    nullptr,   nullptr};
        auto* root = static_cast<sqlite3_vfs*>(vfs->pAppData);
        auto* f = reinterpret_cast<File*>(file);
        std::memset(f, 0, sizeof(File));
        // The real file's storage starts right after the shim, inside the same allocation, so it
        // needs no freeing of its own.
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        // The default VFS gets itself as the argument, not the copy: the copy's pAppData has been
        // replaced, and the default may rely on its own.
        const int rc = root->xOpen(root, name, f->real, flags, outFlags);
        // SQLite calls xClose even after a failed open if pMethods is set, so the shim shows
        // methods only when the real file has some to forward to.
        f->base.pMethods = f->real->pMethods ? &io : nullptr;
        return rc;
    }
};

} // namespace qm::test
