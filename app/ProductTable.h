#pragma once

// The product table `myproduits` of `prod.sqlite` (35 columns, rows keyed by `prodnum`).

#include "platform/files/Files.h"

namespace app {

// Drops the table and creates it again, empty: the start-up and the town change do it, and the
// catalogue screens fill it again when they are opened.
bool resetProductTable(const platform::Files& files);

}  // namespace app
