#pragma once
// Files that a database change writes into the data folder, put in place only once the
// change commits. Each file is written under a temporary name in its own folder; the
// change's record (pending_file_moves.h) is committed before the first one is written and
// marked ready in the change's transaction, so that a crash at any point is finished or
// undone at the next open. Use: begin, stage and write each file, then end the change's
// transaction with commit (or, where the caller finishes later, mark_ready as its last
// step, commit, and finish).
#include <filesystem>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/services.h"
#include "database/pending_file_moves.h"
#include "database/sqlite.h"

namespace kestrova::database {

class FileChange {
public:
    // Outside any transaction. `token` names the change's temporary files (letters, digits,
    // "-" and "_"); they lie below the folders `below` inside the data folder (absolute, or
    // relative to it).
    static Result<FileChange> begin(const db::Db& db, const Services& services, std::string token,
                                    std::vector<std::filesystem::path> below);

    FileChange(FileChange&& other) noexcept;
    FileChange(const FileChange&) = delete;
    FileChange& operator=(const FileChange&) = delete;
    FileChange& operator=(FileChange&&) = delete;
    // Unless the change committed: removes its temporary files and drops its record.
    ~FileChange();

    // Where to write the file that becomes `target`, a path in an existing folder below the
    // data folder: a temporary name beside it.
    Result<std::filesystem::path> stage(const std::filesystem::path& target);
    // Gives up a staged file: its temporary file goes.
    void discard(const std::filesystem::path& temporary);
    // How many files are staged; with discard_since, gives up a part of a change that
    // failed on its own (a savepoint rolled back).
    size_t staged() const { return files_.moves.size(); }
    void discard_since(size_t staged_before);
    // Once the change commits, these folders (relative to the data folder) keep nothing but
    // the staged files.
    Status replace_contents_of(std::vector<std::filesystem::path> folders);
    // Once the change commits, `file` (an absolute path below the data folder) goes: one
    // that a staged file takes the place of under another name, or one the change deletes.
    Status remove_when_done(const std::filesystem::path& file);

    // The change's last step inside its transaction.
    Status mark_ready();
    // After the commit: puts the files in place and drops the record. A failure leaves the
    // record for the next open to finish.
    Status finish();
    // Ends the change with its transaction: mark_ready, the commit, finish.
    Status commit(db::Tx& tx);

private:
    FileChange(const db::Db& db, std::filesystem::path data_dir, PendingFilesLock lock, PendingFiles files)
        : db_(&db), data_dir_(std::move(data_dir)), lock_(std::move(lock)), files_(std::move(files)) {}

    const db::Db* db_;
    std::filesystem::path data_dir_;
    PendingFilesLock lock_;
    PendingFiles files_;
    bool committed_ = false;
};

// The files staged for one part of a change that may fail on its own (in a savepoint):
// given up unless the part is kept.
class StagedPart {
public:
    explicit StagedPart(FileChange& files) : files_(files), before_(files.staged()) {}
    StagedPart(const StagedPart&) = delete;
    StagedPart& operator=(const StagedPart&) = delete;
    ~StagedPart() {
        if (!kept_) files_.discard_since(before_);
    }
    void keep() { kept_ = true; }

private:
    FileChange& files_;
    size_t before_;
    bool kept_ = false;
};

}  // namespace kestrova::database
