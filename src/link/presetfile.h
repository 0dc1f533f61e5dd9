#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

constexpr int PresetFileSize = 260;

QByteArray serializePreset();
// What Save To PC writes: serializePreset with every value held inside the
// range parsePreset accepts (the unit can report a gain byte FF or a volume
// of -1), so that every saved file can be recalled. The store is left as it
// is; a debug line names each field that had to be held.
QByteArray serializeHeldPreset();

// Loads `presetBuffer` into the store. Refuses, leaving the store untouched,
// a buffer that is not 260 bytes or holds a value the store does not allow.
bool parsePreset();
// The check alone; `reason` names the first offending field.
bool presetLooksValid(const QByteArray &bytes, QString *reason = nullptr);

// Saving goes through writePresetFile, which replaces the old file only once
// the new one is completely on disk.
bool writePresetFile(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// Recall: opens an existing plain file read-only; never creates one, and
// never opens a pipe or a device.
bool readPresetFile(const QString &path, QByteArray *bytes, QString *error = nullptr);

// The caller owns the result and checks isOpen(). With `truncate` set it is a
// QSaveFile opened for writing: the old file stays until commit() succeeds.
// Otherwise a QFile opened read-only, and only if it is an existing plain file.
QFileDevice *openPresetFile(const QString &path, bool truncate);

bool readIni(const QString &file, const QString &key, QString &value);
bool writeIni(const QString &file, const QString &key, const QString &value);
