#pragma once

#include <QDate>
#include <QString>

// Two notices the notice tests share, each with the issue it appeared in: one person in
// the classic header form, and a couple named together, who give two records.
namespace SampleNotices {

inline const QDate HalloranIssue(1931, 3, 5);
inline const QString Halloran = QStringLiteral(
    "HALLORAN.—On the 3rd March, 1931, at his residence, 22 Drummond Street, Ballarat, Patrick Joseph, "
    "dearly beloved husband of Bridget Halloran, aged 72 years. Late of Dunnstown.");

inline const QDate KowalskiIssue(2013, 12, 18);
inline const QString Kowalski =
    QStringLiteral("KOWALSKI, Jan and Halina. Tragically taken together on 14 December 2013 at Yarrawonga.");

} // namespace SampleNotices
