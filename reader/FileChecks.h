#pragma once
// The reader's two data-file checks, exported by the executable under the
// names SFLB_0 (the database "daseav.mdm") and SFLB_1 = SFLB_2 (one function
// under two names: the carrier picture "direct.bmp").
//
// Each returns false at once when its file is in the working folder; else it
// shows the reader's error box for that file (caption "Error", error icon, OK)
// and returns true once the box is closed. Nothing here throws.

extern "C" {
bool SFLB_0();
bool SFLB_1();
bool SFLB_2();
}

namespace folistra {

inline constexpr char kDatabaseFile[] = "daseav.mdm";
inline constexpr char kCarrierFile[] = "direct.bmp";

} // namespace folistra
