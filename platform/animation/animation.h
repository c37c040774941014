#pragma once
// Skeletal animation: everything a user of the animation library needs.

#include "animation/affine.h"
#include "animation/animation_assets.h"
#include "animation/clips/animation_player.h"
#include "animation/clips/clip.h"
#include "animation/clips/joint_pose.h"
#include "animation/clips/pose_blend.h"
#include "animation/joint_follower.h"
#include "animation/register_animation.h"
#include "animation/rig.h"
#include "animation/skeleton.h"
#include "animation/skeleton_animator.h"
#include "animation/skinning/model_mesh.h"
#include "animation/skinning/skinned_model.h"
#include "animation/skinning/skinning.h"
