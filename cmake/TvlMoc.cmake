# moc's warnings stop the build. A class that derives from an interface without naming it in
# Q_INTERFACES compiles, and only a warning of moc tells that qobject_cast to the interface will
# fail on it at run time. AutoMoc of every target runs moc through a wrapper that fails when moc
# warned; AutoMoc then reports the failure with moc's messages and builds no output. The
# wrapper is a POSIX shell script: other hosts run moc as it is.
if(NOT CMAKE_HOST_UNIX)
    return()
endif()
include(${CMAKE_CURRENT_LIST_DIR}/TvlLayers.cmake)

get_target_property(TVL_QT_MOC Qt5::moc IMPORTED_LOCATION)
set(TVL_STRICT_MOC ${CMAKE_BINARY_DIR}/strict-moc)
configure_file(${CMAKE_CURRENT_LIST_DIR}/strict-moc.sh.in ${TVL_STRICT_MOC} @ONLY
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ
    WORLD_EXECUTE)

# Once every folder is read, so that each target made anywhere in the tree is reached.
function(_tvl_use_strict_moc)
    _tvl_layer_targets(${PROJECT_SOURCE_DIR} _targets)
    foreach(_t IN LISTS _targets)
        get_target_property(_automoc ${_t} AUTOMOC)
        if(_automoc)
            set_property(TARGET ${_t} PROPERTY AUTOMOC_EXECUTABLE ${TVL_STRICT_MOC})
        endif()
    endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _tvl_use_strict_moc)
