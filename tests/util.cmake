# The GSM 03.38 maps fill on first use; this run starts with them empty.
add_test(NAME util_test_gsm0338_first_use
         COMMAND util_test --gtest_filter=Gsm0338Maps.FilledOnceUnderConcurrentFirstUse)
