#pragma once
// The engine's small family of raised errors. Code that the game's rules call "raised" throws one
// of these; every other failure is logged through engine::Log.
#include <stdexcept>
#include <string>

namespace engine {

enum class ErrorCode { InvalidOperation, InvalidCast, ArgumentMissing, Argument, OutOfRange, Format, NullReference, Io };

class Error : public std::runtime_error {
public:
    Error(ErrorCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ErrorCode Code() const { return code_; }

private:
    ErrorCode code_;
};

// A call that is not valid in the object's current state.
struct InvalidOperationError : Error {
    explicit InvalidOperationError(const std::string& m) : Error(ErrorCode::InvalidOperation, m) {}
};
// A value viewed as a type it does not have.
struct InvalidCastError : Error {
    explicit InvalidCastError(const std::string& m) : Error(ErrorCode::InvalidCast, m) {}
};
// A required argument that was not given; the message is the argument's name.
struct ArgumentMissingError : Error {
    explicit ArgumentMissingError(const std::string& m) : Error(ErrorCode::ArgumentMissing, m) {}
};
// An argument whose value is not acceptable.
struct ArgumentError : Error {
    explicit ArgumentError(const std::string& m) : Error(ErrorCode::Argument, m) {}
};
// An index outside its collection.
struct OutOfRangeError : Error {
    explicit OutOfRangeError(const std::string& m) : Error(ErrorCode::OutOfRange, m) {}
};
// A text that does not parse as the value asked for.
struct FormatError : Error {
    explicit FormatError(const std::string& m) : Error(ErrorCode::Format, m) {}
};
// An operation on an empty reference.
struct NullReferenceError : Error {
    explicit NullReferenceError(const std::string& m) : Error(ErrorCode::NullReference, m) {}
};
// A file or device that could not be read or written.
struct IoError : Error {
    explicit IoError(const std::string& m) : Error(ErrorCode::Io, m) {}
};

} // namespace engine
