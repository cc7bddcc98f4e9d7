# The tests' home folders, one per test under HOMES (see CMakeLists.txt).
#   cmake -DHOMES=FOLDER -DTESTS=NAME,NAME... -DSTEP=empty -P test-home.cmake   before the tests
#   cmake -DHOMES=FOLDER -DSTEP=check -P test-home.cmake                        after them
if(STEP STREQUAL "empty")
    file(REMOVE_RECURSE "${HOMES}")
    string(REPLACE "," ";" tests "${TESTS}")
    foreach(test IN LISTS tests)
        file(MAKE_DIRECTORY "${HOMES}/${test}")
    endforeach()
elseif(STEP STREQUAL "check")
    file(GLOB_RECURSE written LIST_DIRECTORIES false RELATIVE "${HOMES}" "${HOMES}/*")
    # Qt's test mode keeps a test's settings here, apart from the user's.
    list(FILTER written EXCLUDE REGEX "^[^/]+/\\.qttest/")
    if(written)
        list(JOIN written "\n  " list)
        message(FATAL_ERROR "The tests wrote among the user's settings and files "
                            "(each test's home folder is in ${HOMES}):\n  ${list}")
    endif()
    message(STATUS "Nothing written outside Qt's test-mode folders in ${HOMES}")
else()
    message(FATAL_ERROR "STEP must be empty or check")
endif()
