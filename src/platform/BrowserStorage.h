#pragma once

namespace engine {

// In a browser page the data folder is a copy in memory of the page's persistent storage
// (IndexedDB): the page mounts it and reads it back before the program starts (web/quor-pre.js),
// and whatever is written must be handed back to the storage, or a closed tab loses it.
namespace BrowserStorage {

// Starts handing the data folder back to the browser's storage; a failure shows on the page.
// Does nothing on the desktop, where a written file is already kept.
void Persist();

} // namespace BrowserStorage
} // namespace engine
