export default {
  code: 'EMERGENCY',
  nameVi: 'Ứng phó khẩn cấp',
  nameEn: 'Emergency',
  groups: [
    {
      label: 'Chuẩn bị và ứng phó khẩn cấp',
      items: [
        ['Kế hoạch ứng phó khẩn cấp được xây dựng cho các tình huống cháy nổ, sự cố hóa chất, thiên tai và tai nạn nhiều người', 'An emergency response plan covers fire and explosion, chemical incidents, natural disasters and mass casualties'],
        ['Đội ứng phó khẩn cấp được phân công và huấn luyện', 'An emergency response team is appointed and trained'],
        ['Diễn tập sơ tán toàn công ty được tổ chức định kỳ và có đánh giá rút kinh nghiệm', 'Site-wide evacuation drills are held regularly and reviewed afterwards'],
        ['Danh bạ liên lạc khẩn cấp và điểm tập kết được niêm yết và phổ biến cho người lao động', 'Emergency contacts and assembly points are posted and known to workers'],
      ],
    },
  ],
};
