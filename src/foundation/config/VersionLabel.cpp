/*
 * Fills the label once, on creation, and does nothing without a text item.
 */
#include "foundation/config/VersionLabel.h"

#include "platform/engine/ResourceFolder.h"

#include <QCoreApplication>
#include <QDate>

namespace brimlet {

void VersionLabel::OnCreate()
{
    if (!_versionText)
        return;
    const auto buildDate = ResourceFolder::Content().Read("BuildDate.txt");
    // Trimming drops a line break at the file's end; without the file, today's date stands in.
    const QString date =
        buildDate ? QString::fromUtf8(*buildDate).trimmed() : QDate::currentDate().toString("d.M.yyyy");
    _versionText->setProperty("text", QString("verze (beta) %1 %2").arg(QCoreApplication::applicationVersion(), date));
}

} // namespace brimlet
