cmake_minimum_required(VERSION 3.25)
# Includes run one way: each folder of src/ may include only from itself and
# from the folders below it, and the numeric core never includes Qt.
#   cmake -DSOURCE_DIR=<src> -P include-layers.cmake

# Bottom to top; a folder sees every folder listed before it, except that a
# job's folder sees neither another job's folder nor the table of all jobs.
# Every folder under core/jobs is a job.
file(GLOB jobs LIST_DIRECTORIES true RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/core/jobs/*")
list(FILTER jobs EXCLUDE REGEX "\\.")
set(layers
    core/number
    core/geometry
    core/sheets
    core/jobs
    ${jobs}
    core/jobs/table
    core/project
    models
    platform
    print
    gui/common
    gui/guide
    gui/workbench
    gui/window
    cli
    .)
# The shell sees the core and the print layer only.
set(apart_cli models platform gui/common gui/guide gui/workbench gui/window)

# Where each header of the tree lives, by its name.
file(GLOB_RECURSE headers RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h")
foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    get_filename_component(folder "${header}" DIRECTORY)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    # The table of all jobs is a layer of its own inside core/jobs.
    if(name STREQUAL "table.h")
        set(folder core/jobs/table)
    endif()
    if(DEFINED "home_${name}")
        message(FATAL_ERROR "Two headers named ${name}: ${home_${name}} and ${folder}")
    endif()
    set("home_${name}" "${folder}")
endforeach()

set(faults "")
file(GLOB_RECURSE sources RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/*.h" "${SOURCE_DIR}/*.cpp")
foreach(source IN LISTS sources)
    get_filename_component(folder "${source}" DIRECTORY)
    get_filename_component(name "${source}" NAME)
    if(folder STREQUAL "")
        set(folder .)
    endif()
    if(name MATCHES "^table\\.(h|cpp)$" AND folder STREQUAL "core/jobs")
        set(folder core/jobs/table)
    endif()
    list(FIND layers "${folder}" level)
    if(level LESS 0)
        list(APPEND faults "${source}: its folder ${folder} is no layer")
        continue()
    endif()
    file(STRINGS "${SOURCE_DIR}/${source}" lines REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS lines)
        if(folder MATCHES "^core/" AND line MATCHES "<Q")
            list(APPEND faults "${source}: the numeric core includes Qt (${line})")
        endif()
        if(NOT line MATCHES "\"([^\"]+)\"")
            continue()
        endif()
        set(included "${CMAKE_MATCH_1}")
        if(NOT DEFINED "home_${included}")
            continue() # generated: forms, settings, moc output
        endif()
        set(home "${home_${included}}")
        if(home STREQUAL folder)
            continue()
        endif()
        list(FIND layers "${home}" below)
        set(wrong FALSE)
        if(below GREATER_EQUAL level)
            set(wrong TRUE)
        elseif(folder IN_LIST jobs AND home IN_LIST jobs)
            set(wrong TRUE)
        elseif(folder STREQUAL "cli" AND home IN_LIST apart_cli)
            set(wrong TRUE)
        endif()
        if(wrong)
            list(APPEND faults "${source} (${folder}) includes ${included} from ${home}")
        endif()
    endforeach()
endforeach()

if(faults)
    list(JOIN faults "\n  " list)
    message(FATAL_ERROR "Includes that run upward or across:\n  ${list}")
endif()
list(LENGTH sources count)
message(STATUS "Every include of the ${count} files runs downward")
