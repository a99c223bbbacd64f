#pragma once
// The common ground of the cabinet tests: an input folder "we" and an output folder "wy" in the
// test's root, files written into "we", and archives made by the independent writer of the tests
// (data/cab_niezalezny.py, from a JSON description).
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include "support/pliki_testowe.h"
#include "support/qor_proces.h"
#include "support/srodowisko_testowe.h"

namespace qor::test {

inline bool jestProgram(const char* nazwa) { return !QStandardPaths::findExecutable(QString::fromUtf8(nazwa)).isEmpty(); }

class ArchiwaTestowe : public SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        QDir().mkpath(sciezka(QStringLiteral("we")));
        QDir().mkpath(sciezka(QStringLiteral("wy")));
    }
    QString plik(const QString& nazwa, const QByteArray& b)
    {
        const QString p = sciezka(QStringLiteral("we/") + nazwa);
        zapisz(p, b);
        return p;
    }
    // Writes an archive with the independent writer of the tests.
    QString niezalezny(const QString& nazwa, const QJsonObject& uklad)
    {
        const QString s = sciezka(nazwa + QStringLiteral(".json"));
        zapisz(s, QJsonDocument(uklad).toJson());
        const QString cab = sciezka(nazwa);
        const auto w = UruchomProgram(QStringLiteral("python3"), {QStringLiteral(OKREVIA_TEST_DATA "/cab_niezalezny.py"), cab, s});
        EXPECT_EQ(w.kod, 0) << w.bledy.toStdString();
        return cab;
    }
    static QJsonObject wpis(const QString& nazwa, const QString& tekst)
    {
        return QJsonObject{{QStringLiteral("name"), nazwa}, {QStringLiteral("text"), tekst}};
    }
};

} // namespace qor::test
