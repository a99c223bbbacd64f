#include "support/srodowisko_testowe.h"

#include "persistence/srodowisko.h"
#include "persistence/zegar.h"

namespace qor::test {

void SrodowiskoTestowe::SetUp()
{
    ASSERT_TRUE(katalog.isValid());
    srodowisko().wyczyscStan(); // every module as in a fresh run: no test undoes another's marks
    srodowisko().ustawKorzen(katalog.path());
    srodowisko().ustawFolderProgramu(QString());
    srodowisko().ustawFolderDanych(QString());
    ustawOdpowiadacz(&odpowiadacz);
}

void SrodowiskoTestowe::TearDown()
{
    ustawOdpowiadacz(nullptr);
    Zegar::ustaw(QDateTime());
    srodowisko().ustawFolderProgramu(QString());
    srodowisko().ustawFolderDanych(QString());
    srodowisko().wyczyscStan(); // nor does a test without the fixture see this one's
}

QString SrodowiskoTestowe::sciezka(const QString& nazwa) const { return katalog.filePath(nazwa); }

TymczasowyKorzen::TymczasowyKorzen()
{
    srodowisko().wyczyscStan();
    srodowisko().ustawKorzen(katalog_.path());
}
TymczasowyKorzen::~TymczasowyKorzen()
{
    srodowisko().wyczyscStan();
    srodowisko().ustawKorzen(QString());
}

} // namespace qor::test
