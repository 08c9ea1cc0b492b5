#pragma once

// What lies in the clear under the test's home: a secret the studio keeps must be in none of
// its files.

#include <string>
#include <vector>

namespace quorla::e2e {

class HomeFiles {
public:
    // Every file of the home that holds the text, the XDG directories included wherever they
    // are; symbolic links are not followed.
    static std::vector<std::string> holding(const std::string& text);

private:
    static void search(const std::string& directory, const std::string& text, int depth,
                       std::vector<std::string>& found);
};

}  // namespace quorla::e2e
