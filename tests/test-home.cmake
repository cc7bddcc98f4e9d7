# The tests' own home folder (see CMakeLists.txt).
#   cmake -DHOME=FOLDER -DSTEP=empty -P test-home.cmake   before the tests
#   cmake -DHOME=FOLDER -DSTEP=check -P test-home.cmake   after them
if(STEP STREQUAL "empty")
    file(REMOVE_RECURSE "${HOME}")
    file(MAKE_DIRECTORY "${HOME}")
elseif(STEP STREQUAL "check")
    file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE "${HOME}" "${HOME}/*")
    # Qt's test mode keeps the tests' settings here, apart from the user's.
    list(FILTER written EXCLUDE REGEX "^\\.qttest/")
    if(written)
        list(JOIN written "\n  " list)
        message(FATAL_ERROR "The tests wrote among the user's settings and files "
                            "(their home folder is ${HOME}):\n  ${list}")
    endif()
    message(STATUS "Nothing written outside Qt's test-mode folder in ${HOME}")
else()
    message(FATAL_ERROR "STEP must be empty or check")
endif()
