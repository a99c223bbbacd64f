#pragma once
// Window suites on the county data the build generated: the data is read once per suite, in a
// folder that lives to the end of the run, the way the program reads it; every test starts in the
// test environment and stops at once when the data is missing.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "map/model/powiaty.h"
#include "prawdziwe_dane.h"
#include "support/aplikacja_testowa.h"
#include "support/srodowisko_testowe.h"

namespace qor::test {

class OknoZDanymiPowiatow : public SrodowiskoTestowe {
protected:
    static void SetUpTestSuite()
    {
        ZapewnijAplikacje();
        static QTemporaryDir dir;
        WczytajPrawdziweDaneDlaZestawu(dir.path());
    }
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        ASSERT_EQ(LiczbaWojewodztw(), 16) << "brak danych powiatów (woj1999.dat obok programu)";
    }
};

} // namespace qor::test
