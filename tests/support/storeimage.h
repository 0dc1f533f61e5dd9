#pragma once

#include <QByteArray>
#include <QMetaType>

#include <functional>
#include <initializer_list>

// Table tests over a byte image built from the store (the preset file, the
// full parameter block): each row puts one value into the store and names
// the bytes the image must then hold at an offset, -1 for an image that
// does not carry the value. Columns "set", "offset", "bytes".

// Puts one value into the store.
using Setter = std::function<void()>;
Q_DECLARE_METATYPE(Setter)

struct PlacedSetting {
    const char *name;
    int *field;
    int value;
    int offset;
    const char *bytes; // hexadecimal
};

// The bands' part: 0 gain, 1 Q, 2 frequency.
using BandPlace = std::function<int(int channel, int band, int part)>;

void addPlacementColumns();
void addSettingRows(std::initializer_list<PlacedSetting> settings);
// Gain, Q and frequency of bands 0..9 of every channel, each set to the
// value given, which the image holds as bytes[part] at place(...).
void addBandRows(float gain, float q, float hz, const QByteArray (&bytes)[3], const BandPlace &place);
// Elements 0..9 of both effect tables, the first at first1 and first2.
void addEffectTableRows(int first1, int first2);

// For the current row: puts its value into the store and checks that the
// image built afterwards differs from the one before in the row's bytes, and
// only there. Returns the image built afterwards.
QByteArray checkPlacement(const std::function<QByteArray()> &build);
