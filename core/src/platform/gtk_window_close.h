#pragma once
// Closing the window asks the page first: on its beforeunload it stores what was typed, and the
// calls it made then are answered before the window goes. The page says when it has posted them
// all; a page that does not answer, or never says so, does not keep the window open for long, and
// one whose web process has ended does not keep it at all.
#include "platform/gtk_state.h"

namespace kestrova::platform {

// Limits for giving up on a page that does not answer; each wait ends as soon as it does.
inline constexpr guint kPageCloseWaitSeconds = 10;
inline constexpr guint kPageLeftWaitSeconds = 10;

// Takes over the close of `state.window` for `state.view`.
void close_through_page(DesktopState& state);

// The page's word that the calls it made as it went are all posted.
void page_left(DesktopState& state);

}  // namespace kestrova::platform
