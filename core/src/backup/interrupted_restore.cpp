#include "backup/interrupted_restore.h"

#include <string>

#include "database/swap_journal.h"

namespace kestrova::backup {
namespace {

using Found = database::HeldSwap::Found;

// What stands where the swap worked now, as the refusal tells it.
std::string what_is_there(const database::HeldSwap& held) {
    switch (held.found) {
        case Found::link_gone: return "liên kết ấy nay không còn";
        case Found::link_dangling:
            return "liên kết ấy nay trỏ tới " + held.at.string() + ", nơi không còn thư mục nào";
        case Found::link_replaced: return "chỗ của liên kết ấy nay là một thư mục hoặc tệp thường, không phải liên kết";
        case Found::link_elsewhere: return "liên kết nay dẫn tới " + held.at.string();
        case Found::staging_missing:
            return "bên cạnh thư mục ấy không còn thư mục tạm " + held.at.string() +
                   " mà lần khôi phục để lại, nên thư mục đang ở chỗ ấy có lẽ thuộc một ổ đĩa hoặc một thư mục khác";
        case Found::staging_foreign:
            return "thư mục tạm " + held.at.string() +
                   " bên cạnh thư mục ấy không phải của lần khôi phục này, nên thư mục đang ở chỗ ấy có lẽ thuộc "
                   "một ổ đĩa hoặc một thư mục khác";
        case Found::folder_foreign:
            return "thư mục đang ở chỗ ấy không mang dấu của lần khôi phục này, nên đó có lẽ là một thư mục khác được "
                   "đặt vào chỗ ấy";
        case Found::failed: break;
    }
    return held.reason;
}

// The refusal for a restore cut short that cannot be finished or undone now.
Error held_restore_refusal(const database::HeldSwap& held) {
    if (held.found == Found::failed) {
        // Only a failure on a linked folder's disk asks for that disk.
        const std::string check = held.folder.empty()
                                      ? "hãy khắc phục lỗi ấy"
                                      : "hãy kiểm tra ổ đĩa có thư mục " + held.folder.string() + " (cắm lại nếu đã rút ra)";
        return error("Chưa hoàn tất hay hoàn tác được lần khôi phục trước bị ngắt giữa chừng: " + held.reason +
                     ". Dữ liệu và các thư mục tạm của nó được giữ nguyên; " + check + " rồi mở lại chương trình.");
    }
    const std::string link = held.link.string();
    const std::string folder = held.folder.string();
    return error("Lần khôi phục trước bị ngắt giữa chừng khi đang ghi vào thư mục " + folder + " qua liên kết " + link +
                 ", nhưng " + what_is_there(held) + ". Hãy cắm lại đúng ổ đĩa có thư mục ấy, hoặc trỏ liên kết " +
                 link + " trở lại đúng thư mục " + folder +
                 " (đặt thư mục ấy về chỗ cũ nếu đã chuyển hoặc thay nó), rồi mở lại chương trình: lần khôi phục dở sẽ "
                 "được hoàn tất hoặc hoàn tác. Đến lúc đó dữ liệu và các thư mục tạm của nó được giữ nguyên.");
}

}  // namespace

Status finish_interrupted_restore(const std::filesystem::path& data) {
    if (auto held = database::finish_interrupted_swap(data)) return held_restore_refusal(*held);
    return {};
}

}  // namespace kestrova::backup
