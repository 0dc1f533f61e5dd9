# Compiled-in resources: the committed pictures and icon font (made by
# tools/make_artwork.py) and the two translations, which lrelease compiles
# from their sources at build time. Everything goes into one collection,
# "sonoveil", whose initialiser staticinit.cpp calls before any other global.
set(SONOVEIL_RESOURCE_DIR ${CMAKE_CURRENT_LIST_DIR})

# ch.ts translates every text to itself: lrelease must keep identical
# translations (no -removeidentical) or the Chinese file would be empty.
qt5_add_translation(SONOVEIL_QM_FILES
    ${SONOVEIL_RESOURCE_DIR}/language/ch.ts
    ${SONOVEIL_RESOURCE_DIR}/language/en.ts
    OPTIONS -silent)

# The list lives in the build tree beside the .qm files it names; the
# committed files are referred to by absolute path.
configure_file(${SONOVEIL_RESOURCE_DIR}/sonoveil.qrc.in
               ${CMAKE_CURRENT_BINARY_DIR}/sonoveil.qrc @ONLY)
qt5_add_resources(SONOVEIL_QRC_SOURCES ${CMAKE_CURRENT_BINARY_DIR}/sonoveil.qrc
    OPTIONS --format-version 1)
set_source_files_properties(${SONOVEIL_QRC_SOURCES} PROPERTIES SKIP_AUTOGEN ON)

list(APPEND SONOVEIL_RESOURCE_SOURCES ${SONOVEIL_QM_FILES} ${SONOVEIL_QRC_SOURCES})
