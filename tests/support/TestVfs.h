#pragma once

// A test file system for SQLite over the system's own, installed as the default of the process, for what a
// real disk does only now and then:
//
// - holdUnsynced: what a connection writes is held in this process until the connection syncs the file, and
//   only then reaches the disk. A process killed mid-way therefore loses every write it had not synced, as a
//   machine losing power would, where a plain kill would leave them in the system's cache for the disk to get
//   later. With syncsReachTheDisk false a sync reaches nothing (the writes stay held, as if fsync did
//   nothing): a kill then loses every commit, which a test that checks what was acknowledged must see.
// - diskFull: every write that would make a file longer fails with SQLITE_FULL, as on a disk with no room
//   left; writes within a file's length go on. With roomLeft, files may still grow by that many bytes in all
//   first, as on a disk that fills up part-way through (a journal's header written, the file's pages not).
namespace TestVfs {

struct Behaviour {
    bool holdUnsynced = false;
    bool syncsReachTheDisk = true;
    bool diskFull = false;
    long long roomLeft = 0;
};

// Makes the test file system the default (once) and gives it this behaviour, for files opened from now on
// and, for diskFull, at once.
void install(const Behaviour &behaviour);

// The system's own file system the default again; files opened through the test one keep it.
void uninstall();

} // namespace TestVfs
