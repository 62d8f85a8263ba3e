#pragma once

// The most characters a name of a limit line, a loss/gain component, an EMC test or a
// configuration has, without its outer blanks: what the name fields, the records that keep a
// name and the name columns of the stored files hold.
inline constexpr int kNameWidth = 80;
