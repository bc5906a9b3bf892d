// A bug report as the player fills it in: texts, named dimensions such as its Category, a screenshot and small files.

#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <vector>

namespace brimlet::online {

struct BugReportAttachment {
    QString title;    // 1 to 64 bytes, like the two below
    QString fileName; // a name only, never a path
    QString type;     // such as "application/json"
    QByteArray content;
};

struct BugReport {
    QString summary;
    QString description;
    std::map<QString, QString> dimensions;
    QByteArray screenshotPng;
    std::vector<BugReportAttachment> attachments;
};

} // namespace brimlet::online
