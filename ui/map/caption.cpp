#include "ui/map/caption.h"

#include "quiz/review.h"

QString RiverCaption(const TRiver &river, const std::string &lengthUnit, const std::string &separator,
                     bool courseMissing, const TMissingReaches &missing)
{
    return QString::fromStdString(RiverFacts(river, lengthUnit, separator, courseMissing, missing));
}

QString CaptionNotes(bool deltaArms, const std::string &into, const std::string &answer)
{
    QString notes;
    if (deltaArms)
        notes += QStringLiteral("\n\nThe thin lines are its delta's arms; its length runs along the thick one.");
    if (!into.empty())
        notes += QStringLiteral("\n\nIt flows into the %1, drawn dashed.").arg(QString::fromStdString(into));
    if (!answer.empty())
        notes += QStringLiteral("\n\n") + QString::fromStdString(answer);
    return notes;
}

QString RouteNote(const std::string &words)
{
    return words.empty() ? QString() : QStringLiteral("\n\n") + QString::fromStdString(words);
}

QString WorldCaption()
{
    return QStringLiteral("The world. After each answer the map shows the river just judged, with its basin; "
                          "outside a quiz, choose any river from the list.");
}
