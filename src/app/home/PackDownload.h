// PackDownload: what a tap on an item whose content pack is missing does. The pack is queued for
// download and the item is opened once its own pack has arrived.
//
// One wait at a time (the latest tap). When FILE_UNZIPPED comes, the waited item opens only if
// its own pack is now on the device, otherwise the wait goes on (an earlier pack arrived first).
// The wait ends, without opening anything, when that item's job fails or is cancelled, when a
// tile opens an item directly (cancelPackWait), or when, at the moment its pack arrives, the
// screen of the tap is no longer on show (back to the board, another category on the strip, a
// player, the settings or the trophy board): the download itself goes on with its bar, and the
// pack is there for the next tap.
#pragma once

#include <functional>

#include "app/core/Global.h"

namespace app {

using OpenItem = std::function<void(const ContentRecordPtr&)>;

// Queues the record's pack and remembers `open` for when it has arrived.
void downloadMissingPack(const ContentRecordPtr& record, OpenItem open);
// Ends the wait without opening anything.
void cancelPackWait();
bool isWaitingForPack();

}  // namespace app
