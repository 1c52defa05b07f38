#include "feedback/feedback_store.h"

#include <functional>

#include "base/utf8_lossy.h"
#include "database/clock.h"
#include "database/file_change.h"
#include "database/record_columns.h"
#include "feedback/file_bytes.h"
#include "feedback/machine_id.h"
#include "feedback/os_version.h"

namespace kestrova::feedback {
namespace {

constexpr int64_t kDraftsPerDay = 10;

Result<std::optional<FeedbackItem>> first_item(db::Stmt& stmt) {
    KV_ASSIGN(bool row, stmt.step());
    if (!row) return std::optional<FeedbackItem>{};
    KV_ASSIGN(auto item, db::read_fields<FeedbackItem>(stmt));
    return std::optional<FeedbackItem>(std::move(item));
}

Status check_daily_drafts(const db::Db& db, const std::string& now) {
    KV_ASSIGN(auto count, db::Stmt::prepare(
                              db, "SELECT COUNT(*) FROM feedback_items WHERE status = 'DRAFT' AND created_at LIKE ?1"));
    count.bind(1, now.substr(0, 10) + "%");  // the UTC day of an RFC 3339 stamp
    KV_ASSIGN(bool row, count.step());
    KV_ASSIGN(int64_t drafts, row ? count.integer(0) : Result<int64_t>(int64_t{0}));
    if (drafts >= kDraftsPerDay) return error("Đã đạt giới hạn 10 góp ý nháp trong ngày.");
    return {};
}

// What a created item attaches when asked for the log; a missing file is noted in its place.
std::string log_content(const std::filesystem::path& log) {
    std::error_code ec;
    auto status = std::filesystem::status(log, ec);
    if (ec || !std::filesystem::exists(status)) return "No app.log at " + utf8_lossy(log.string());
    auto bytes = read_file_bytes(log);
    return bytes ? std::move(*bytes) : std::string();
}

// One folder directly inside the feedback folder.
bool is_folder_name(const std::string& id) {
    return !id.empty() && id != "." && id != ".." && id.find_first_of(std::string_view("/\\:\0", 4)) == std::string::npos;
}

std::string stored_name(const std::filesystem::path& source) {
    auto name = source.filename().string();
    if (name.empty() || name == "." || name == "..") return "attachment.bin";
    return name;
}

// Where attachments are staged; an attachment's folders go with its file when a change is undone.
Result<database::FileChange> begin_attachment_files(const db::Db& db, const Services& services,
                                                    const std::string& token) {
    return database::FileChange::begin(db, services, token, {std::filesystem::absolute(feedback_folder(services))});
}

// Writes the file <feedback folder>/<feedback id>/<attachment id>/<file name> through
// `write` under its temporary name, so that files of one name attached to one item all
// survive; the attachment with its path and time.
Result<FeedbackAttachment> stage_attachment_file(const Services& services, database::FileChange& files,
                                                 FeedbackAttachment attachment, const std::string& file_name,
                                                 const std::function<Status(const std::filesystem::path& file)>& write) {
    const auto file = feedback_folder(services) / attachment.feedback_id / attachment.id / file_name;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return error(ec.message());
    KV_ASSIGN(auto temporary, files.stage(std::filesystem::absolute(file)));
    if (auto written = write(temporary); !written) {
        files.discard(temporary);
        return written.take_error();
    }
    attachment.file_path = utf8_lossy(file.string());
    attachment.created_at = database::now_rfc3339(services.now());
    return attachment;
}

Status insert_attachment(const db::Db& db, const FeedbackAttachment& attachment) {
    KV_TRY(db::insert_row(db, "INSERT INTO feedback_attachments", attachment));
    return {};
}

// The data folder's app.log as an attachment of the item, in a savepoint of the caller's
// transaction: the item stands whatever befalls it.
Status attach_log(const db::Db& db, const Services& services, database::FileChange& files,
                  const std::string& feedback_id) {
    const std::string content = log_content(services.app_data_dir() / "app.log");
    database::StagedPart part(files);
    KV_ASSIGN(auto savepoint, db::Tx::begin(db));
    FeedbackAttachment attachment{
        .id = services.new_id(), .feedback_id = feedback_id, .file_path = "", .file_type = "log", .created_at = ""};
    KV_ASSIGN(attachment, stage_attachment_file(services, files, std::move(attachment), "app.log",
                                                [&](const auto& file) { return write_file_bytes(file, content); }));
    KV_TRY(insert_attachment(db, attachment));
    KV_TRY(savepoint.commit());
    part.keep();
    return {};
}

}  // namespace

std::filesystem::path feedback_folder(const Services& services) { return services.app_data_dir() / "feedback"; }

Result<std::optional<FeedbackItem>> get_feedback_item(const db::Db& db, const std::string& id) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(db, "SELECT " + db::column_list<FeedbackItem>() +
                                                   " FROM feedback_items WHERE id = ?1"));
    stmt.bind(1, id);
    return first_item(stmt);
}

Result<std::vector<FeedbackItem>> list_feedback_items(const db::Db& db) {
    KV_ASSIGN(auto stmt, db::Stmt::prepare(db, "SELECT " + db::column_list<FeedbackItem>() +
                                                   " FROM feedback_items ORDER BY updated_at DESC"));
    std::vector<FeedbackItem> items;
    for (;;) {
        KV_ASSIGN(auto item, first_item(stmt));
        if (!item) return items;
        items.push_back(std::move(*item));
    }
}

Result<std::vector<FeedbackAttachment>> list_feedback_attachment_rows(const db::Db& db,
                                                                      const std::string& feedback_id) {
    // rowid keeps attachments of one second in attaching order.
    KV_ASSIGN(auto stmt, db::Stmt::prepare(db, "SELECT " + db::column_list<FeedbackAttachment>() +
                                                   " FROM feedback_attachments WHERE feedback_id = ?1"
                                                   " ORDER BY created_at ASC, rowid ASC"));
    stmt.bind(1, feedback_id);
    std::vector<FeedbackAttachment> rows;
    for (;;) {
        KV_ASSIGN(bool row, stmt.step());
        if (!row) return rows;
        KV_ASSIGN(auto attachment, db::read_fields<FeedbackAttachment>(stmt));
        rows.push_back(std::move(attachment));
    }
}

Result<FeedbackItem> create_feedback_item(const db::Db& db, const Services& services,
                                          const CreateFeedbackInput& input) {
    const auto now = database::now_rfc3339(services.now());
    KV_TRY(check_daily_drafts(db, now));
    FeedbackItem item{.id = services.new_id(),
                      .category = input.category,
                      .title = input.title,
                      .description = input.description,
                      .requirement_id = input.requirement_id,
                      .stable_key = input.stable_key,
                      .app_version = std::string(kAppVersion),
                      .os_version = os_version_text(),
                      .machine_id = machine_id(services),
                      .status = "DRAFT",
                      .created_at = now,
                      .updated_at = now,
                      .sent_at = std::nullopt,
                      .resolution_note = std::nullopt};
    // The item and its log are stored together; the log's file takes its name once they are.
    std::optional<database::FileChange> files;
    if (input.include_log.value_or(false)) {
        KV_ASSIGN(auto change, begin_attachment_files(db, services, item.id));
        files.emplace(std::move(change));
    }
    KV_ASSIGN(auto tx, db::Tx::begin(db));
    KV_TRY(db::insert_row(db, "INSERT INTO feedback_items", item));
    if (files) static_cast<void>(attach_log(db, services, *files, item.id));
    KV_TRY(files ? files->commit(tx) : tx.commit());
    KV_ASSIGN(auto stored, get_feedback_item(db, item.id));
    if (!stored) return error("Lỗi tạo feedback.");
    return std::move(*stored);
}

Result<FeedbackItem> update_feedback_item(const db::Db& db, const Services& services,
                                          const UpdateFeedbackInput& input) {
    KV_ASSIGN(auto found, get_feedback_item(db, input.id));
    if (!found) return error("Không tìm thấy góp ý.");
    FeedbackItem item = std::move(*found);
    const auto now = database::now_rfc3339(services.now());
    if (input.category) item.category = *input.category;
    if (input.title) item.title = *input.title;
    if (input.description) item.description = input.description;
    if (input.status) item.status = *input.status;
    item.updated_at = now;
    if (item.status == kSentLocal && !item.sent_at) item.sent_at = now;
    KV_ASSIGN(auto update, db::Stmt::prepare(db, "UPDATE feedback_items SET category = ?1, title = ?2,"
                                                 " description = ?3, status = ?4, updated_at = ?5, sent_at = ?6"
                                                 " WHERE id = ?7"));
    update.bind(1, item.category)
        .bind(2, item.title)
        .bind(3, item.description)
        .bind(4, item.status)
        .bind(5, item.updated_at)
        .bind(6, item.sent_at)
        .bind(7, item.id);
    KV_TRY(update.run());
    KV_ASSIGN(auto stored, get_feedback_item(db, item.id));
    if (!stored) return error("Lỗi cập nhật.");
    return std::move(*stored);
}

Result<FeedbackAttachment> attach_feedback_file(const db::Db& db, const Services& services,
                                                const std::string& feedback_id, const std::filesystem::path& source,
                                                const std::string& file_type) {
    if (!is_folder_name(feedback_id)) return error("Không tìm thấy góp ý.");
    KV_ASSIGN(auto opened, SourceFile::open(source, SourceTexts{"File đính kèm không tồn tại."}));
    FeedbackAttachment attachment{
        .id = services.new_id(), .feedback_id = feedback_id, .file_path = "", .file_type = file_type, .created_at = ""};
    // The copy takes its name once its row is committed.
    KV_ASSIGN(auto files, begin_attachment_files(db, services, attachment.id));
    KV_ASSIGN(attachment, stage_attachment_file(services, files, std::move(attachment), stored_name(source),
                                                [&](const auto& file) { return write_file_pieces(file, opened); }));
    KV_ASSIGN(auto tx, db::Tx::begin(db));
    KV_TRY(insert_attachment(db, attachment));
    KV_TRY(files.commit(tx));
    return attachment;
}

}  // namespace kestrova::feedback
