# The build's date and time for RILVersionInfo, in the forms the compiler's
# __DATE__ ("Mmm dd yyyy", the day blank-padded) and __TIME__ ("hh:mm:ss")
# have: from SOURCE_DATE_EPOCH when it is set (string(TIMESTAMP) reads it),
# else the time of configuring, in UTC either way.
string(TIMESTAMP _month "%b" UTC)
string(TIMESTAMP _day "%d" UTC)
string(TIMESTAMP _year "%Y" UTC)
string(TIMESTAMP RILBASE_BUILD_TIME "%H:%M:%S" UTC)
string(REGEX REPLACE "^0" " " _day "${_day}")
set(RILBASE_BUILD_DATE "${_month} ${_day} ${_year}")
unset(_month)
unset(_day)
unset(_year)
