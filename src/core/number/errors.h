#pragma once

#include <stdexcept>
#include <string>

namespace mokusan {

// Every error the program reports to the user carries the exact text the user
// sees (UTF-8), so front ends never translate or decorate it themselves.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A field text that is not a number. Front ends replace its message with their own.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A calculator declining its inputs with a message of its own (shown in the
// simple message box; the results and the command state stay as they were).
class ERefusal : public Exception {
public:
    using Exception::Exception;
};

// The box calculator needs at least three faces.
class EFaceCount : public ERefusal {
public:
    EFaceCount() : ERefusal("面数は 3 以上を指定してください") {}
};

// The cove search ended without a fence and blade setting that meets both tolerances.
class ENoSetting : public ERefusal {
public:
    ENoSetting() : ERefusal("条件に合う設定が見つかりません") {}
};

// A whole piece's calculator declining one of its inputs: the message names
// the field, and `field` is its place in the job's input order (from 0), so a
// front end can point at it.
class EInputRefusal : public ERefusal {
public:
    EInputRefusal(int field, const std::string& message) : ERefusal(message), field_(field) {}
    [[nodiscard]] int field() const { return field_; }

private:
    int field_;
};

// Faults of the floating-point arithmetic, raised at the step where they arise.
class EMathError : public Exception {
public:
    using Exception::Exception;
};

class EZeroDivide : public EMathError {
public:
    EZeroDivide() : EMathError("0 による浮動小数点数除算") {}
};

class EInvalidOp : public EMathError {
public:
    EInvalidOp() : EMathError("不正な浮動小数点数演算命令") {}
};

class EOverflow : public EMathError {
public:
    EOverflow() : EMathError("浮動小数点数のオーバーフロー") {}
};

} // namespace mokusan
