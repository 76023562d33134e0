#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tolvane
{

/** A face the windows and reports ask for, and the free faces that stand in for it, best first. */
struct FontSubstitute {
    QString family;
    QStringList substitutes;
};

/** Every face the program asks for by name, each with its stand-ins. */
const QList<FontSubstitute> &fontSubstitutes();

/**
 * Registers the stand-ins with Qt's font matching, so that a window or a
 * report asking for "Lucida Handwriting" is painted in a script face rather
 * than whatever the system falls back to. A font keeps the family it was
 * asked for (QFont::family()); only the face painted changes, and a face
 * that is installed itself is still used. Calling it again adds nothing.
 */
void registerFontSubstitutes();

} // namespace tolvane
