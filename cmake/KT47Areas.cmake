# kt47_add_areas(folder... [IGNORE folder...]): adds the folders of the current
# directory, in the order given. A folder listed but missing stops the
# configuration, and so does a folder (one or two levels down) that has its own
# CMakeLists.txt but is not listed: nothing is skipped without a word. IGNORE
# names folders that are added elsewhere.
function(kt47_add_areas)
  cmake_parse_arguments(A "" "" "IGNORE" ${ARGN})
  set(areas ${A_UNPARSED_ARGUMENTS})
  foreach(area ${areas})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${area}/CMakeLists.txt)
      message(FATAL_ERROR "${CMAKE_CURRENT_LIST_FILE} lists ${area}, which has no CMakeLists.txt")
    endif()
    add_subdirectory(${area})
  endforeach()

  file(GLOB lists RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt ${CMAKE_CURRENT_SOURCE_DIR}/*/*/CMakeLists.txt)
  foreach(list ${lists})
    get_filename_component(folder ${list} DIRECTORY)
    string(REGEX REPLACE "/.*" "" top ${folder})
    if(NOT folder IN_LIST areas AND NOT top IN_LIST A_IGNORE)
      message(FATAL_ERROR "${folder} has a CMakeLists.txt but is not listed in ${CMAKE_CURRENT_LIST_FILE}")
    endif()
  endforeach()
endfunction()
