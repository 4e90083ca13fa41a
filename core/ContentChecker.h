#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// One breach of the rules the game trusts its content to keep.
struct ContentIssue {
    std::string file;   // resource path, "Config/LevelConfig"
    std::string record; // "levels[3] (level 4)", or empty for the whole file
    std::string field;  // "targetNums", or empty
    std::string message;

    std::string ToString() const;
};

// Loads every content file under the resources root and lists what the game could not cope
// with: broken files, level numbering, unknown or repeated model ids, "/" lists that do not pair
// up, grids too small for their models, paths that lead nowhere, and language files that miss
// a key a scene or the code asks for.
class ContentChecker {
public:
    // Keys the code asks the language table for, beside the label names found in scenes.
    static std::vector<std::string> CodeTextKeys();
    static std::vector<ContentIssue> Check();
    // Prints every issue, one a line, and answers the exit code: 0 clean, 1 otherwise.
    static int Run(std::ostream& out);
};
