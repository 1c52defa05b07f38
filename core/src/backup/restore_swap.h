#pragma once
// Puts the staged files of a restore in place in the data folder, all or nothing: each
// file goes in by one rename over its name, the file it replaces kept (hard-linked) in
// the aside folder, so that a later failure puts every earlier file back as it was.
#include <optional>
#include <string>
#include <vector>

#include "base/no_follow.h"
#include "base/result.h"

namespace kestrova::backup {

class RestoreSwap {
public:
    // `data`: the data folder; `staged`: the staged tree, laid out as the data folder;
    // `aside`: an empty folder on the same file system for the replaced files.
    RestoreSwap(const Fd& data, const Fd& staged, const Fd& aside) : data_(data), staged_(staged), aside_(aside) {}
    RestoreSwap(const RestoreSwap&) = delete;
    RestoreSwap& operator=(const RestoreSwap&) = delete;
    ~RestoreSwap();  // undoes every step unless kept

    // Creates the folders that `parts` lie in, without following links, so that no
    // step of the swap fails on a folder.
    Status prepare_folders(const std::vector<std::string>& parts);
    // Moves the staged file `parts` over its place in the data folder.
    Status place(const std::vector<std::string>& parts);
    // Moves the data folder's file `parts` into the aside folder, when there is one.
    Status set_aside(const std::vector<std::string>& parts);
    // Every step stands; the aside folder may be removed.
    void keep() { kept_ = true; }

private:
    struct Step {
        std::vector<std::string> parts;
        std::optional<std::string> aside;  // where the file that was there went
        bool placed;                       // a staged file now stands at `parts`
    };
    std::string next_aside_name();
    void undo(const Step& step);

    const Fd& data_;
    const Fd& staged_;
    const Fd& aside_;
    std::vector<Step> steps_;
    bool kept_ = false;
};

}  // namespace kestrova::backup
