// The distribution-jobs file (Store::importExportPrefsFile,
// "ImportExportPrefs.txt"): the job table of the account "Default", readable
// only under the master password it was written with.
//
// On disk: scheme B of the outer text, nothing else. The outer text (version
// 2.0) is three records: "xVersionx 2.0", "xCountx" and the job count, and
// "xIECoreVaultx" with the scheme C block (under the master password) of the
// inner text, which holds six records per job, n counted from 1:
//   xName<n>x  xType<n>x  xEvery<n>x  xPassword<n>x  xFilePathURL<n>x
//   xCategories<n>x (category names joined by TAB)
// Version 1.0, read but never written: the records "xVersionx 1.0" and
// "xCountx", then per job the six keys without numbers, in that order.
// Jobs named "XXXOnlineSync..." are the online-sync pseudo-jobs: written like
// any other, skipped when read.
#pragma once

namespace CommonModule {

// Replaces the job table with the file's jobs. A missing, unreadable or
// oversized file leaves the table as it was; a file that does not decipher
// under the current master password, or is damaged, or of an unknown
// version, leaves it empty and the file untouched. Store::importExportPrefsLoaded
// tells afterwards whether the table holds the file's jobs (or there is no
// file). A version-1.0 file is
// first copied into the Backups folder ("ImportExportPrefs-v1.0 Backup"),
// then read and saved again as version 2.0. The job count is trusted up to
// the lines the text holds (a count above the jobs present gives empty jobs).
// Yields once per job. Failures pass to the caller.
void loadImportExportPrefs();

// Replaces the file with the whole job table. Arrays of unequal length throw
// before anything is written. An empty table is not written over a file this
// run has not read (Store::importExportPrefsLoaded clear). A cipher or write failure is reported in
// the error box and leaves the old file whole. Yields once per job.
void saveImportExportPrefs();

}  // namespace CommonModule
