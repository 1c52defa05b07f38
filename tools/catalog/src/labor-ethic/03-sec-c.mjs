export default {
  code: 'SEC-C',
  nameVi: 'Công đoàn',
  nameEn: 'Trade union',
  groups: [
    {
      label: 'Tổ chức công đoàn cơ sở',
      items: [
        ['Quyết định công nhận Ban chấp hành công đoàn cơ sở hoặc văn bản về tổ chức đại diện người lao động tại doanh nghiệp', 'Decision recognising the grassroots union committee, or documents on another workers\' representative organisation'],
        ['Danh sách đoàn viên và biên bản đại hội công đoàn theo nhiệm kỳ', 'Union membership list and congress minutes for the current term'],
        ['Ban chấp hành công đoàn được bầu dân chủ, không có sự can thiệp của người sử dụng lao động', 'The union committee is elected democratically without employer interference'],
        ['Doanh nghiệp đóng kinh phí công đoàn đầy đủ, đúng hạn', 'The company pays the union fee in full and on time'],
        ['Cán bộ công đoàn không chuyên trách được bố trí thời gian hoạt động công đoàn có hưởng lương', 'Part-time union officers get paid time for union duties'],
        ['Doanh nghiệp bố trí nơi làm việc và phương tiện cần thiết cho hoạt động công đoàn', 'The company provides space and facilities for union activities'],
      ],
    },
    {
      label: 'Thương lượng tập thể và đối thoại',
      items: [
        ['Thỏa ước lao động tập thể (nếu có) được thương lượng, ký kết và phổ biến đến người lao động', 'The collective agreement, if any, is negotiated, signed and communicated to workers'],
        ['Thỏa ước lao động tập thể đã ký được gửi cơ quan quản lý nhà nước về lao động', 'The signed collective agreement was filed with the labour authority'],
        ['Quy chế dân chủ ở cơ sở được ban hành sau khi lấy ý kiến tổ chức đại diện người lao động', 'Workplace democracy regulations were issued after consulting the workers\' representative'],
        ['Hội nghị người lao động được tổ chức hằng năm, có biên bản và nghị quyết', 'The annual employee conference is held, with minutes and resolutions'],
        ['Đối thoại định kỳ tại nơi làm việc được tổ chức và có biên bản', 'Periodic workplace dialogue is held and minuted'],
        ['Tổ chức đại diện người lao động được tham khảo ý kiến khi xây dựng thang lương, nội quy và xử lý kỷ luật', 'The workers\' representative is consulted on wage scales, work rules and disciplinary cases'],
        ['Kết quả đối thoại, thương lượng được thông báo công khai cho người lao động', 'Outcomes of dialogue and bargaining are made known to all workers'],
      ],
    },
    {
      label: 'Tự do hiệp hội và khiếu nại',
      items: [
        ['Người lao động được tự do thành lập, gia nhập và hoạt động công đoàn mà không bị phân biệt đối xử', 'Workers may form, join and take part in a union without discrimination'],
        ['Không có hành vi trù dập, sa thải hoặc điều chuyển công việc vì lý do tham gia công đoàn', 'No victimisation, dismissal or transfer because of union activity'],
        ['Kênh tiếp nhận khiếu nại, góp ý của người lao động (hộp thư, đường dây nóng) hoạt động', 'A grievance and suggestion channel (box, hotline) is in operation'],
        ['Khiếu nại được giải quyết, phản hồi trong thời hạn và danh tính người khiếu nại được bảo mật', 'Grievances are resolved and answered on time and complainants\' identities are protected'],
        ['Người lao động được phỏng vấn ngẫu nhiên biết về công đoàn và kênh khiếu nại', 'Randomly interviewed workers know about the union and the grievance channels'],
        ['Biên bản các cuộc họp giữa công đoàn và ban giám đốc được lưu', 'Minutes of union–management meetings are kept'],
      ],
    },
  ],
};
