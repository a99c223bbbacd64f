// qor sprawdz / nrb / ean run as a separate program.
#include <gtest/gtest.h>

#include <QFileInfo>

#include "support/qor_proces.h"

namespace {

using Wynik = qor::test::WynikProgramu;

Wynik uruchom(const QStringList& argumenty) { return qor::test::UruchomQor(argumenty); }

class QorSprawdz : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!QFileInfo::exists(QStringLiteral(OKREVIA_BIN_DIR "/qor"))) GTEST_SKIP() << "qor is not built";
    }
};

TEST_F(QorSprawdz, WypisujeTakAlboNieIZawszeKonczySieZerem)
{
    struct {
        QStringList argumenty;
        const char* wyjscie;
    } const p[] = {
        {{"sprawdz", "nip", "526-10-40-828"}, "tak\n"},
        {{"sprawdz", "NIP", "5261040829"}, "nie\n"},
        {{"sprawdz", "pesel", "44051401359"}, "tak\n"},
        {{"sprawdz", "regon", "123456785"}, "tak\n"},
        {{"sprawdz", "bank", "10201026"}, "tak\n"},
        {{"sprawdz", "ean", "5901234123457"}, "tak\n"},
        {{"sprawdz", "konto", "PL61 1090 1014 0000 0712 1981 2874"}, "tak\n"},
        {{"sprawdz", "konto", "PL61", "1090", "1014", "0000", "0712", "1981", "2874"}, "tak\n"},
        {{"sprawdz", "konto", "61 1090 1014 0000 0712 1981 2875"}, "nie\n"},
        {{"nrb", "10901014-71219812874", "--pl"}, "PL 61 1090 1014 0000 0712 1981 2874\n"},
        {{"nrb", "10901014-71219812874"}, "61 10901014 0000071219812874\n"},
        {{"ean", "590123412345"}, "7\n"},
        {{"ean", "123"}, "0\n"},
    };
    for (const auto& c : p) {
        const Wynik w = uruchom(c.argumenty);
        EXPECT_EQ(w.kod, 0) << c.argumenty.join(' ').toStdString() << w.bledy.toStdString();
        EXPECT_EQ(w.wyjscie, QString::fromUtf8(c.wyjscie)) << c.argumenty.join(' ').toStdString();
    }
}

TEST_F(QorSprawdz, ZleArgumentyToJednaLiniaPoPolskuIKod2)
{
    for (const QStringList& a : {QStringList{"sprawdz"}, QStringList{"sprawdz", "nip"}, QStringList{"sprawdz", "vat", "123"},
                                 QStringList{"nrb"}, QStringList{"nrb", "a", "b"}, QStringList{"ean"}}) {
        const Wynik w = uruchom(a);
        EXPECT_EQ(w.kod, 2) << a.join(' ').toStdString();
        EXPECT_TRUE(w.wyjscie.isEmpty());
        EXPECT_TRUE(w.bledy.startsWith(QStringLiteral("qor: "))) << w.bledy.toStdString();
        EXPECT_EQ(w.bledy.count(QLatin1Char('\n')), 1) << w.bledy.toStdString();
    }
}

} // namespace
