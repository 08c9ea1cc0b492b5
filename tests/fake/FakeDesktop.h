/*
 * Records what the code under test asks of the desktop, in call order, and does none of it.
 * Answers such as handlerAvailable are plain fields that a test sets beforehand.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/DesktopPort.h"

namespace quorla::fake {

class FakeDesktop final : public DesktopPort {
public:
    bool openExternal(const Url& url) override {
        opened.push_back(url.string());
        // The URL is recorded even when this is false, so failed attempts show up in opened too.
        return handlerAvailable;
    }

    void copyText(const std::string& text) override { clipboard = text; }
    void setLauncherBadge(const LauncherBadge& badge) override { badges.push_back(badge); }
    std::string titlebarDoubleClickAction() override { return doubleClickAction; }
    void openFile(const std::string& path) override { openedFiles.push_back(path); }
    void showInFolder(const std::string& path) override { shownInFolder.push_back(path); }
    std::vector<std::string> openedFiles;
    std::vector<std::string> shownInFolder;

    std::vector<std::string> opened;
    // Empty until the first copy, which tells "nothing copied" from a copied empty string.
    std::optional<std::string> clipboard;
    std::vector<LauncherBadge> badges;
    std::string doubleClickAction = "toggle-maximize";
    bool handlerAvailable = true;
};

}  // namespace quorla::fake
