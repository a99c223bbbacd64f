#pragma once
// Test fixture: every path of the program under a fresh temporary folder, every module's state
// (Srodowisko::stan) as in a fresh run, a scripted responder for every question, and the clock
// restored afterwards.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "persistence/okna.h"

namespace qor::test {

class SrodowiskoTestowe : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString sciezka(const QString& nazwa) const; // a path inside the temporary root
    QTemporaryDir katalog;
    OdpowiadaczSkryptowy odpowiadacz;
};

// For tests without the fixture: points the environment at a fresh temporary root, with every
// module's state as in a fresh run.
class TymczasowyKorzen {
public:
    TymczasowyKorzen();
    ~TymczasowyKorzen();
    QString sciezka() const { return katalog_.path(); }

private:
    QTemporaryDir katalog_;
};

} // namespace qor::test
