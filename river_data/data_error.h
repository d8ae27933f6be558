#pragma once

#include <stdexcept>
#include <string>
#include <utility>

/// Where a data error happened: the file, and for a bad field its line and column (1-based;
/// 0 when not known).
struct TErrorPlace {
    std::string Path;
    int Line = 0;
    int Column = 0;
};

/// An error met while reading the quiz data. what() is the message exactly as the user sees it.
class TDataError : public std::runtime_error {
public:
    TDataError(const std::string &message, TErrorPlace place);
    /// The whole message; unlike what(), not cut at a NUL byte that a bad field may hold.
    const std::string &Message() const { return FullMessage; }
    const char *what() const noexcept override { return FullMessage.c_str(); }
    /// Adds "; note" to the message.
    void AddNote(const std::string &note) { FullMessage += "; " + note; }
    const TErrorPlace &Place() const { return ErrorPlace; }
    void SetPlace(TErrorPlace place) { ErrorPlace = std::move(place); }

private:
    std::string FullMessage;
    TErrorPlace ErrorPlace;
};

/// A file could not be opened or read: "File not found", "Invalid filename", "Access denied",
/// or the platform's own message.
class TInputOutputError : public TDataError {
public:
    using TDataError::TDataError;
};

/// A text is not a valid integer: "\"text\" is an invalid integer".
class TConversionError : public TDataError {
public:
    explicit TConversionError(const std::string &text);
};

/// The material goes beyond what a reader holds: a line longer than any data line, or more
/// records than memory allows.
class TCapacityError : public TDataError {
public:
    using TDataError::TDataError;
};

/// The error for an allocation that failed while the reader stood at the place.
TCapacityError OutOfMemoryError(TErrorPlace place);

/// Added to an error on the first line of a file that starts with a UTF-8 byte-order mark.
extern const char ByteOrderMarkNote[];

/// "Path, line L, column C" as far as the place is known; empty when nothing is.
std::string DescribePlace(const TErrorPlace &place);
