/*
 * Keeps the downloads as entries and hands every registered view a fresh set of rows whenever one
 * changes. begin() gives out an id, by which later reports and user actions find their entry; an
 * id that has left the list is ignored. A running entry either leaves the list or ends as finished
 * or failed through ended(), which also sends a notification if the user was not looking. The
 * state decides which actions have an effect: cancel needs a running entry, open and show a
 * finished one, retry a failed one.
 */
#include "core/DownloadList.h"

#include <algorithm>

namespace quorla {

DownloadList::DownloadList(DesktopPort& desktop, NotificationPort& notifications)
    : desktop_(desktop), notifications_(notifications) {}

int DownloadList::begin(const std::string& name, const std::string& destination,
                        const std::string& url, Handlers handlers) {
    Entry entry;
    // Ids start at 1 and are not used again, so a late report about a removed download cannot
    // reach another entry.
    entry.row.id = ++lastId_;
    entry.row.name = name;
    entry.row.status = DownloadProgress().text();
    entry.destination = destination;
    entry.url = url;
    entry.handlers = std::move(handlers);
    entries_.push_back(std::move(entry));
    render();
    return lastId_;
}

// The result points into entries_ and must not be used after an entry has been added or removed.
DownloadList::Entry* DownloadList::find(int id) {
    const auto found = std::find_if(entries_.begin(), entries_.end(),
                                    [id](const Entry& entry) { return entry.row.id == id; });
    return found == entries_.end() ? nullptr : &*found;
}

void DownloadList::progressed(int id, const DownloadProgress& progress) {
    Entry* entry = find(id);
    // A progress report that comes after the end would otherwise overwrite the final status.
    if (entry == nullptr || entry->row.state != DownloadRow::State::running) {
        return;
    }
    entry->row.status = progress.text();
    entry->row.fraction = progress.fraction();
    render();
}

void DownloadList::finished(int id) {
    if (Entry* entry = find(id); entry != nullptr) {
        entry->row.state = DownloadRow::State::finished;
        entry->row.status = "Finished";
        entry->row.fraction = 1.0;
        ended(*entry, true);
    }
}

void DownloadList::failed(int id, const std::string& reason) {
    if (Entry* entry = find(id); entry != nullptr) {
        entry->row.state = DownloadRow::State::failed;
        entry->row.status = reason;
        entry->row.fraction.reset();
        ended(*entry, false);
    }
}

void DownloadList::ended(Entry& entry, bool succeeded) {
    // Asked before the handlers are cleared below. A download without this handler counts as
    // unseen and is notified.
    const bool seen = entry.handlers.windowActive && entry.handlers.windowActive();
    // Dropped once the download is over, so that whatever they captured does not live as long as
    // the row.
    entry.handlers = {};
    // The entry is read again after this, so a view must not add or remove downloads from within
    // showDownloads().
    render();
    if (seen) {
        return;
    }
    // Told by name, so that a download finishing behind the user's back is not missed.
    Notification notification;
    notification.identifier = "download-" + std::to_string(entry.row.id);
    notification.title = succeeded ? "Download finished" : "Download failed";
    notification.body = succeeded ? entry.row.name : entry.row.name + ": " + entry.row.status;
    notification.userInfo[notificationKey] = std::to_string(entry.row.id);
    notifications_.send(notification);
}

void DownloadList::cancelled(int id) {
    drop(id);
}

void DownloadList::drop(int id) {
    std::erase_if(entries_, [id](const Entry& entry) { return entry.row.id == id; });
    render();
}

void DownloadList::act(int id, DownloadAction action) {
    // Comes before the lookup because it concerns the whole list: it works whatever the id is, and
    // running downloads stay.
    if (action == DownloadAction::clear) {
        std::erase_if(entries_, [](const Entry& entry) {
            return entry.row.state != DownloadRow::State::running;
        });
        render();
        return;
    }
    Entry* entry = find(id);
    if (entry == nullptr) {
        return;
    }
    const DownloadRow::State state = entry->row.state;
    switch (action) {
        case DownloadAction::cancel:
            if (state == DownloadRow::State::running && entry->handlers.cancel) {
                // Copied: the cancel may end the download, and the entry with it.
                const auto cancel = entry->handlers.cancel;
                cancel();
            }
            break;
        case DownloadAction::open:
            if (state == DownloadRow::State::finished) {
                desktop_.openFile(entry->destination);
            }
            break;
        case DownloadAction::showInFiles:
            if (state == DownloadRow::State::finished) {
                desktop_.showInFolder(entry->destination);
            }
            break;
        case DownloadAction::retry:
            if (state == DownloadRow::State::failed && onRetry) {
                // Copied, because drop() destroys the entry these strings belong to.
                const std::string url = entry->url;
                const std::string destination = entry->destination;
                // The new download takes the failed one's place at the top.
                drop(id);
                onRetry(url, destination);
            }
            break;
        case DownloadAction::clear:
            break;
    }
}

// Only the pointer is kept, so a view must be removed before it is destroyed.
void DownloadList::addView(DownloadsViewPort& view) {
    views_.push_back(&view);
    // Once any download has begun, a new view is filled at once, even with an empty list if all
    // have been cleared. Before that it is left alone until the first render().
    if (lastId_ > 0) {
        view.showDownloads(rows());
    }
}

void DownloadList::removeView(DownloadsViewPort& view) {
    std::erase(views_, &view);
}

std::vector<DownloadRow> DownloadList::rows() const {
    std::vector<DownloadRow> shown;
    for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry) {
        shown.push_back(entry->row);
    }
    return shown;
}

std::size_t DownloadList::runningCount() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(),
        [](const Entry& entry) { return entry.row.state == DownloadRow::State::running; }));
}

void DownloadList::render() {
    // Built once, so all views are given the same rows.
    const auto shown = rows();
    for (DownloadsViewPort* view : views_) {
        view->showDownloads(shown);
    }
}

}  // namespace quorla
