#pragma once
// Skeletal animation: everything a user of the animation library needs.

#include "animation/affine.h"
#include "animation/animation_assets.h"
#include "animation/animation_player.h"
#include "animation/clip.h"
#include "animation/joint_follower.h"
#include "animation/joint_pose.h"
#include "animation/model_mesh.h"
#include "animation/pose_blend.h"
#include "animation/register_animation.h"
#include "animation/rig.h"
#include "animation/skeleton.h"
#include "animation/skeleton_animator.h"
#include "animation/skinned_model.h"
#include "animation/skinning.h"
