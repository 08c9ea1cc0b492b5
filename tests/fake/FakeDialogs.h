#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/DialogPort.h"

namespace quorla::fake {

// Keeps every dialog it was asked to show, open until the test answers it. Dialogs still
// open when it goes away are dismissed, as a closing window's would be.
class FakeDialogs final : public DialogPort {
public:
    struct Open {
        std::string kind;  // "message", "open" or "save"
        Message message;
        OpenPanel openPanel;
        SavePanel savePanel;
        // Just the callback that matches kind is set; the other two stay null, and dismiss()
        // relies on that to pick the one to call.
        std::function<void(MessageAnswer)> messageDone;
        std::function<void(std::optional<std::vector<std::string>>)> openDone;
        std::function<void(std::optional<std::string>)> saveDone;
    };

    FakeDialogs(std::vector<FakeDialogs*>& alive, bool isStandalone)
        : standalone(isStandalone), alive_(alive) {
        alive_.push_back(this);
    }
    ~FakeDialogs() override {
        std::erase(alive_, this);
        dismissAll();
    }

    void showMessage(const Message& message, std::function<void(MessageAnswer)> done) override {
        open.push_back({"message", message, {}, {}, std::move(done), nullptr, nullptr});
    }
    void showOpenPanel(const OpenPanel& panel,
                       std::function<void(std::optional<std::vector<std::string>>)> done) override {
        open.push_back({"open", {}, panel, {}, nullptr, std::move(done), nullptr});
    }
    void showSavePanel(const SavePanel& panel,
                       std::function<void(std::optional<std::string>)> done) override {
        open.push_back({"save", {}, {}, panel, nullptr, nullptr, std::move(done)});
    }

    void dismissAll() override {
        ++dismissals;
        // Taken first: an answer may open another dialog.
        auto dialogs = std::move(open);
        open.clear();
        for (auto& dialog : dialogs) {
            dismiss(dialog);
        }
    }

    // Answers the oldest open dialog; `checked`: with its check button on.
    void pressButton(size_t button, const std::string& fieldText = "", bool checked = false) {
        auto dialog = take();
        dialog.messageDone(MessageAnswer{button, fieldText, checked});
    }
    void dismissMessage() {
        auto dialog = take();
        dialog.messageDone(MessageAnswer{std::nullopt, "", false});
    }
    void choose(std::optional<std::vector<std::string>> paths) { take().openDone(paths); }
    void save(std::optional<std::string> path) { take().saveDone(path); }

    std::vector<Open> open;
    const bool standalone;
    // How often every dialog was dismissed at once.
    int dismissals = 0;

private:
    Open take() {
        Open dialog = std::move(open.front());
        open.erase(open.begin());
        return dialog;
    }
    static void dismiss(Open& dialog) {
        if (dialog.messageDone) {
            dialog.messageDone(MessageAnswer{std::nullopt, "", false});
        } else if (dialog.openDone) {
            dialog.openDone(std::nullopt);
        } else if (dialog.saveDone) {
            dialog.saveDone(std::nullopt);
        }
    }

    std::vector<FakeDialogs*>& alive_;
};

}  // namespace quorla::fake
