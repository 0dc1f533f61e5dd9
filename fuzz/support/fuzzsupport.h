#pragma once

#include "parameterstore.h"
#include "storereset.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>

// Every fuzz target starts quiet (LLVMFuzzerInitialize, defined once for all
// of them): the decoders' debug lines would cost more than the decoding and
// bury the sanitizers' reports.
void quiet();

// Stops the run with a message libFuzzer records as a crash.
[[noreturn]] void fail(const char *what, const QString &detail = QString());
#define FUZZ_CHECK(cond, detail)                                                                       \
    do {                                                                                               \
        if (!(cond))                                                                                   \
            fail(#cond, detail);                                                                       \
    } while (false)

// The device parameters of the store (storereset.h), and their names.
extern const char *const deviceParameterNames[DeviceParameterCount];

// A copy of everything in the store that outside input can reach.
struct StoreImage {
    std::array<int, DeviceParameterCount> params;
    int effect1[10];
    int effect2[10];
    ChannelEq eq[ChannelCount];
    bool busy;
    bool sequence;
};

StoreImage takeStore();
void putStore(const StoreImage &image);
// Byte for byte, so that a NaN put into the store is seen as the same NaN.
bool sameStore(const StoreImage &a, const StoreImage &b);
// The first field in which they differ, for the crash message.
QString storeDifference(const StoreImage &a, const StoreImage &b);
int parameterIndex(const int *field);

// Reads bytes from the front of a fuzz input; past its end everything is 0.
class FuzzInput
{
public:
    FuzzInput(const uint8_t *data, size_t size) : data(data), size(size) {}
    bool empty() const { return at >= size; }
    size_t left() const { return size - at; }
    uint8_t byte() { return at < size ? data[at++] : 0; }
    int16_t word()
    {
        const int high = byte();
        return int16_t(uint16_t(high << 8 | byte()));
    }
    QByteArray bytes(size_t count)
    {
        count = count < left() ? count : left();
        const QByteArray out(reinterpret_cast<const char *>(data + at), int(count));
        at += count;
        return out;
    }
    QByteArray rest() { return bytes(left()); }

private:
    const uint8_t *data;
    size_t size;
    size_t at = 0;
};
