#pragma once
#include <string>
#include <utility>
#include <vector>

// A table file for spreadsheet programs: code page 1251, every cell followed by ";", one row a
// line, the column names first. Rows are appended while the file's first line is the header of
// the row; a file that starts otherwise (an older column set, a hand edit) is moved aside to
// "<name>.old-N.csv" (the first N free) and a new file begins, so no row is ever lost.
class CsvFile {
public:
    class Row {
    public:
        void Add(const std::string& column, const std::string& text);
        void Add(const std::string& column, int value);
        void Add(const std::string& column, bool value) { Add(column, value ? 1 : 0); }
        // printf "%.<digits>f"; digits from 0 to 19.
        void Add(const std::string& column, float value, int digits);
        void Add(const std::string& column, const char* text) { Add(column, std::string(text)); }

        const std::vector<std::pair<std::string, std::string>>& GetCells() const { return _cells; }

    private:
        std::vector<std::pair<std::string, std::string>> _cells;
    };

    // Writes the row (names and values in UTF-8) to the file. No file name: nothing happens. A
    // file that cannot be written is reported once ("Cannot write to file. Close your Calc ;-)")
    // and the row is dropped. ";" and line breaks inside cells become "," and " ".
    // The file is one of the game's own folder: a symbolic link, a folder, a named pipe or a
    // device at its name (or at an "old-N" name) is neither followed nor opened nor waited on;
    // the row is dropped and that is reported once. Nothing here can hold the game.
    static void Write(const std::string& fileName, const Row& row);
    // UTF-8 text in code page 1251 bytes ("?" for what the code page lacks).
    static std::string ToCodePage1251(const std::string& utf8);
};
