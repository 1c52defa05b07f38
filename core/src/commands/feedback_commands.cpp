// Commands of feedback items, their bundles, diagnostics and screen captures.
#include "commands/command_table.h"
#include "commands/record_args.h"
#include "commands/replies.h"
#include "feedback/diagnostic.h"
#include "feedback/feedback_bundle.h"
#include "feedback/feedback_store.h"
#include "feedback/screenshot_files.h"
#include "json/writer.h"

namespace kestrova::commands {
namespace {

using feedback::CreateFeedbackInput;
using feedback::UpdateFeedbackInput;

FieldSpec text(std::string_view key) { return FieldSpec{key, Kind::Text}; }

Result<std::string> create_feedback(const Args& args, CommandContext& ctx) {
    return reply(feedback::create_feedback_item(*ctx.db, ctx.services, record_arg_value<CreateFeedbackInput>(args, 0)));
}

Result<std::string> list_feedback(const Args&, CommandContext& ctx) {
    return reply_list(feedback::list_feedback_items(*ctx.db));
}

Result<std::string> get_feedback(const Args& args, CommandContext& ctx) {
    return reply_opt(feedback::get_feedback_item(*ctx.db, args.text(0)));
}

Result<std::string> update_feedback(const Args& args, CommandContext& ctx) {
    return reply(feedback::update_feedback_item(*ctx.db, ctx.services, record_arg_value<UpdateFeedbackInput>(args, 0)));
}

Result<std::string> list_feedback_attachments(const Args& args, CommandContext& ctx) {
    return reply_list(feedback::list_feedback_attachment_rows(*ctx.db, args.text(0)));
}

Result<std::string> attach_feedback_file(const Args& args, CommandContext& ctx) {
    return reply(feedback::attach_feedback_file(*ctx.db, ctx.services, args.text(0), args.text(1), args.text(2)));
}

Result<std::string> export_feedback_bundle(const Args& args, CommandContext& ctx) {
    KV_TRY(feedback::export_feedback_bundle(*ctx.db, ctx.services, args.text(0), args.text(1)));
    return reply_text(args.text(1));
}

Result<std::string> collect_diagnostic_info(const Args&, CommandContext& ctx) {
    return json::to_compact(feedback::diagnostic_info(ctx.services));
}

Result<std::string> is_screenshot_tour(const Args&, CommandContext&) {
    bool on = feedback::screenshot_tour_on(feedback::process_arguments(), feedback::marketing_variable());
    return std::string(on ? "true" : "false");
}

Result<std::string> capture_to(const std::filesystem::path& png, CommandContext& ctx) {
    if (!ctx.services.capture_screen_png) return error("Không tìm thấy màn hình.");
    KV_ASSIGN(auto written, ctx.services.capture_screen_png(png));
    return reply_text(written);
}

Result<std::string> capture_screenshot(const Args&, CommandContext& ctx) {
    return capture_to(feedback::feedback_screenshot_path(ctx.services), ctx);
}

Result<std::string> capture_marketing_screenshot(const Args& args, CommandContext& ctx) {
    return capture_to(
        feedback::marketing_screenshot_path(ctx.services, feedback::marketing_variable(), args.text(0)), ctx);
}

}  // namespace

std::vector<CommandEntry> feedback_commands() {
    return {
        {"cmd_create_feedback", {record_arg<CreateFeedbackInput>("input")}, true, create_feedback},
        {"cmd_list_feedback", {}, true, list_feedback},
        {"cmd_get_feedback", {text("id")}, true, get_feedback},
        {"cmd_update_feedback", {record_arg<UpdateFeedbackInput>("input")}, true, update_feedback},
        {"cmd_list_feedback_attachments", {text("feedbackId")}, true, list_feedback_attachments},
        {"cmd_attach_feedback_file", {text("feedbackId"), text("sourcePath"), text("fileType")}, true,
         attach_feedback_file},
        {"cmd_export_feedback_bundle", {text("feedbackId"), text("destPath")}, true, export_feedback_bundle},
        {"cmd_collect_diagnostic_info", {}, false, collect_diagnostic_info},
        {"cmd_is_screenshot_tour", {}, false, is_screenshot_tour},
        {"cmd_capture_screenshot", {}, false, capture_screenshot},
        {"cmd_capture_marketing_screenshot", {text("slug")}, false, capture_marketing_screenshot},
    };
}

}  // namespace kestrova::commands
