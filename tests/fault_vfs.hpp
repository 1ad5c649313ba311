#pragma once
// An SQLite file layer over the system's default one that fails on command,
// for tests of the store under faults no test can make for real everywhere:
//   diskFull       every write and every growth of a file fails as on a full
//                  disk (SQLITE_FULL, errno ENOSPC)
//   readOnlyFiles  database files open read-only, as a write-protected file
//                  does (the -wal and -shm files beside it stay writable)
// The switches are atomics because the store's checkpoint thread writes too.

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace rl::test {

class FaultVfs {
public:
    static constexpr const char* kName = "ridgeline-fault";
    static inline std::atomic<bool> diskFull{false};
    static inline std::atomic<bool> readOnlyFiles{false};

    FaultVfs() {
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = kName;
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &FaultVfs::open;
        vfs_.pNext = nullptr;
        sqlite3_vfs_register(&vfs_, 0);
        diskFull = false;
        readOnlyFiles = false;
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        diskFull = false;
        readOnlyFiles = false;
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    // Our file header, followed in the same allocation by the real file.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        int lastErrno;
    };

    static File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real(sqlite3_file* f) { return self(f)->real; }

    static int full(sqlite3_file* f) {
        self(f)->lastErrno = ENOSPC;
        return SQLITE_FULL;
    }

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto* me = static_cast<FaultVfs*>(vfs->pAppData);
        File* f = self(file);
        f->real = reinterpret_cast<sqlite3_file*>(f + 1);
        f->lastErrno = 0;
        if (readOnlyFiles && (flags & SQLITE_OPEN_MAIN_DB)) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        int local = 0;
        const int rc = me->real_->xOpen(me->real_, name, f->real, flags, &local);
        if (outFlags) *outFlags = local;
        if (rc != SQLITE_OK) {
            file->pMethods = nullptr;
            return rc;
        }
        static const sqlite3_io_methods methods = makeMethods();
        file->pMethods = &methods;
        return SQLITE_OK;
    }

    static sqlite3_io_methods makeMethods() {
        sqlite3_io_methods m{};
        m.iVersion = 3;
        m.xClose = [](sqlite3_file* f) {
            const int rc = real(f)->pMethods ? real(f)->pMethods->xClose(real(f)) : SQLITE_OK;
            return rc;
        };
        m.xRead = [](sqlite3_file* f, void* p, int n, sqlite3_int64 off) {
            return real(f)->pMethods->xRead(real(f), p, n, off);
        };
        m.xWrite = [](sqlite3_file* f, const void* p, int n, sqlite3_int64 off) {
            if (diskFull) return full(f);
            return real(f)->pMethods->xWrite(real(f), p, n, off);
        };
        m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) { return real(f)->pMethods->xTruncate(real(f), size); };
        m.xSync = [](sqlite3_file* f, int flags) { return real(f)->pMethods->xSync(real(f), flags); };
        m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) { return real(f)->pMethods->xFileSize(real(f), size); };
        m.xLock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xLock(real(f), l); };
        m.xUnlock = [](sqlite3_file* f, int l) { return real(f)->pMethods->xUnlock(real(f), l); };
        m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return real(f)->pMethods->xCheckReservedLock(real(f), out);
        };
        m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            // Growth in chunks would write past a full disk's end: refuse it.
            if (diskFull && op == SQLITE_FCNTL_SIZE_HINT) return full(f);
            return real(f)->pMethods->xFileControl(real(f), op, arg);
        };
        m.xSectorSize = [](sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); };
        m.xDeviceCharacteristics = [](sqlite3_file* f) { return real(f)->pMethods->xDeviceCharacteristics(real(f)); };
        m.xShmMap = [](sqlite3_file* f, int region, int size, int extend, void volatile** out) {
            return real(f)->pMethods->xShmMap(real(f), region, size, extend, out);
        };
        m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
        };
        m.xShmBarrier = [](sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); };
        m.xShmUnmap = [](sqlite3_file* f, int del) { return real(f)->pMethods->xShmUnmap(real(f), del); };
        // No memory-mapped reads: every read goes through xRead above.
        m.xFetch = [](sqlite3_file*, sqlite3_int64, int, void** out) {
            *out = nullptr;
            return SQLITE_OK;
        };
        m.xUnfetch = [](sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; };
        return m;
    }

    sqlite3_vfs* real_;
    sqlite3_vfs vfs_;
};

}  // namespace rl::test
