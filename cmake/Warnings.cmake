# Warnings for the project's own targets only; third-party code built in the
# tree (GoogleTest) keeps its own settings.
function(rilbase_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  if(RILBASE_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
