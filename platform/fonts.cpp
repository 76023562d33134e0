#include "fonts.h"

#include <QFont>

namespace tolvane
{

const QList<FontSubstitute> &fontSubstitutes()
{
    // Liberation matches the metrics of Arial, Times New Roman and Courier
    // New. DejaVu Sans is as wide and open as Verdana, and its bold is the
    // nearest free face to the width and weight of Arial Black.
    static const QList<FontSubstitute> table = {
        {QStringLiteral("Arial"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Arial Black"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Verdana"), {QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Times New Roman"),
         {QStringLiteral("Liberation Serif"), QStringLiteral("DejaVu Serif")}},
        {QStringLiteral("Courier New"),
         {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")}},
        {QStringLiteral("MS Sans Serif"),
         {QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")}},
        {QStringLiteral("Comic Sans MS"), {QStringLiteral("Comic Neue")}},
        {QStringLiteral("Lucida Handwriting"), {QStringLiteral("Dancing Script")}},
    };
    return table;
}

void registerFontSubstitutes()
{
    for (const FontSubstitute &face : fontSubstitutes()) {
        const QStringList known = QFont::substitutes(face.family);
        for (const QString &substitute : face.substitutes) {
            if (!known.contains(substitute))
                QFont::insertSubstitution(face.family, substitute);
        }
    }
}

} // namespace tolvane
