// Holds nothing: the programs tg_test_pch_plain and tg_test_pch_qt exist to compile the precompiled
// headers that the test programs reuse (cmake/tests.cmake).
