# The project's version embedded in a program file, where the program reads it back as its
# file version (about box, data-file headers). Texts must not hold quotes or backslashes.
#
# tvl_embed_version(<target> [PRODUCT <name>])
set(TVL_VERSION_COMPANY "Tarvelin")
set(TVL_VERSION_COPYRIGHT "Copyright (C) Tarvelin")

function(tvl_embed_version target)
    cmake_parse_arguments(ARG "" "PRODUCT" "" ${ARGN})
    set(TVL_VERSION_PRODUCT ${target})
    if(ARG_PRODUCT)
        set(TVL_VERSION_PRODUCT ${ARG_PRODUCT})
    endif()
    set(TVL_VERSION_TARGET ${target})
    set(TVL_VERSION_FILE ${target})
    # Always four numbers, missing parts 0.
    set(_parts ${PROJECT_VERSION_MAJOR} ${PROJECT_VERSION_MINOR} ${PROJECT_VERSION_PATCH}
        ${PROJECT_VERSION_TWEAK})
    set(_fixed)
    foreach(_p IN LISTS _parts)
        if(_p STREQUAL "")
            set(_p 0)
        endif()
        list(APPEND _fixed ${_p})
    endforeach()
    list(JOIN _fixed "." TVL_VERSION_FIXED)
    set(_out ${CMAKE_CURRENT_BINARY_DIR}/${target}_VersionBlock.cpp)
    configure_file(${PROJECT_SOURCE_DIR}/cmake/VersionBlock.cpp.in ${_out} @ONLY)
    target_sources(${target} PRIVATE ${_out})
endfunction()
