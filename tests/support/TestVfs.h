#pragma once

// A test file system for SQLite that behaves as a disk whose power may be cut at any moment: what a
// connection writes is held in this process until the connection syncs the file, and only then reaches the
// disk. A process killed mid-way therefore loses every write it had not synced, as a machine losing power
// would, where a plain kill would leave them in the system's cache for the disk to get later.
//
// Installed as the default file system of the process, over the system's own. With `syncs` false a sync
// reaches nothing (the writes stay held, as if fsync did nothing): a kill then loses every commit, which a
// test that checks what was acknowledged must see.
namespace PowerCutVfs {

void install(bool syncs = true);

} // namespace PowerCutVfs
